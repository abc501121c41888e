// SPDX-License-Identifier: GPL-3.0-or-later

#include "Scrambling.h"

#include <cassert>

// XORs the bytes in place; the key index restarts at 0 by comparison, which spares a division per
// byte.
void scramble(std::string& bytes, std::string_view key)
{
    assert(!key.empty());
    const std::size_t keyLength = key.size();
    for (std::size_t j = 0, k = 0; j < bytes.size(); ++j) {
        bytes[j] = static_cast<char>(bytes[j] ^ key[k]);
        if (++k == keyLength)
            k = 0;
    }
}
