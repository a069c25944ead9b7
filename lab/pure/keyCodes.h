// The keys the lab's tables and its help name: a character, or one of the
// toolkit's special keys (arrows, F1) as a code beside the characters.
#pragma once

constexpr int specialKeyCode(int glutKey) {
    return 256 + glutKey;
}
