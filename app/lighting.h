// The two lighting presets that onDisplay applies before every frame. With the
// flag false they only switch lighting off; light 0 and colour tracking keep
// whatever an earlier lit frame gave them.
//
// Neither preset loads a matrix: the light position goes through the modelview
// matrix the previous frame left behind.
#pragma once

// Directional light from (-50, 25, 250), 0.25 grey, 0.45 grey global ambient.
void configureLighting(bool enabled);

// Point light at the current origin, 0.8 grey diffuse, 0.2 grey global
// ambient. It leaves light 0's ambient colour alone.
void configureSolarLighting(bool enabled);
