// OpenGL state that a drawing of the lab's own changes, given back as it was
// when the scope ends: the attribute groups named, and where asked both
// matrices, each pushed on its stack, with the matrix mode in force (the
// modelview's is current within the scope).
//   const GlStateSaved saved(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT, GlStateSaved::withMatrices);
#pragma once

#include "platform/glHeaders.h"

struct GlStateSaved {
    enum Matrices { attributesAlone, withMatrices };
    explicit GlStateSaved(GLbitfield attributes, Matrices matrices = attributesAlone);
    ~GlStateSaved();
    GlStateSaved(const GlStateSaved&) = delete;
    GlStateSaved& operator=(const GlStateSaved&) = delete;

    GLbitfield attributes;
    bool matrices;
    GLint mode = GL_MODELVIEW;  // the matrix mode in force before
};
