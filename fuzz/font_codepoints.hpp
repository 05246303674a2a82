// The code points the font targets ask for: printable ASCII and a few of the interface's Chinese
// characters, so that both a Latin-only face and the text face are judged as the game judges them.
#pragma once

#include <vector>

inline std::vector<int> font_codepoints() {
    std::vector<int> codes;
    for (int c = 32; c < 127; ++c)
        codes.push_back(c);
    for (int c : {0x4E2D, 0x6587, 0x4EF6, 0x661F, 0x7901, 0x3002})
        codes.push_back(c);
    return codes;
}
