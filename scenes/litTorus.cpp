// The lit torus mesh. The point at ring angle theta (about the z axis, from +x
// towards +y) and tube angle phi (0 on the outer equator, pi/2 on top) is
//   (cos theta (R + r cos phi), sin theta (R + r cos phi), r sin phi),
// and its outward normal (cos theta cos phi, sin theta cos phi, sin phi) does
// not depend on the radii. Every vertex gets its texture coordinate, its
// normal and its position, in that order; nothing is kept between calls.

#include "scenes/litTorus.h"

#include <cmath>

#include "math/vectorMath.h"
#include "platform/glHeaders.h"

void drawLitTorus(float majorRadius, float minorRadius, int numMajor, int numMinor) {
    // A tube of no segments has no surface: its strips stay empty, as for a
    // negative count, and no division by zero reaches a vertex.
    if (numMajor <= 0) return;
    const int tubePositions = numMinor > 0 ? numMinor + 1 : 0;
    const double majorStep = twoPi / numMajor;
    const double minorStep = numMinor > 0 ? twoPi / numMinor : 0.0;

    for (int i = 0; i < numMajor; ++i) {
        const double theta0 = i * majorStep;
        const double theta1 = theta0 + majorStep;
        const float cos0 = static_cast<float>(std::cos(theta0));
        const float sin0 = static_cast<float>(std::sin(theta0));
        const float cos1 = static_cast<float>(std::cos(theta1));
        const float sin1 = static_cast<float>(std::sin(theta1));
        const float s0 = static_cast<float>(double(i) / numMajor);
        const float s1 = static_cast<float>(double(i + 1) / numMajor);  // 1 on the last ring

        glBegin(GL_TRIANGLE_STRIP);
            for (int j = 0; j < tubePositions; ++j) {
                const double phi = j * minorStep;
                const float cosPhi = static_cast<float>(std::cos(phi));
                const float sinPhi = static_cast<float>(std::sin(phi));
                const float d = majorRadius + minorRadius * cosPhi;
                const float z = minorRadius * sinPhi;
                const float t = static_cast<float>(double(j) / numMinor);  // 1 at the tube's seam

                Vec3 vNormal = {cos0 * cosPhi, sin0 * cosPhi, sinPhi};
                normalize(vNormal);  // unit already but for rounding
                glTexCoord2f(s0, t);
                glNormal3fv(vNormal);
                glVertex3f(cos0 * d, sin0 * d, z);

                vNormal[0] = cos1 * cosPhi;
                vNormal[1] = sin1 * cosPhi;
                vNormal[2] = sinPhi;
                normalize(vNormal);
                glTexCoord2f(s1, t);
                glNormal3fv(vNormal);
                glVertex3f(cos1 * d, sin1 * d, z);
            }
        glEnd();
    }
}
