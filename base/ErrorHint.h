// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A hint at the likely cause of a failure, shown as a second line under its
// message. An error that carries one derives from its own error class and
// from ErrorHint; whoever reports errors looks for it with dynamic_cast.

#include <string>
#include <utility>

class ErrorHint
{
public:
    // hint is UTF-8 text, a complete sentence; empty for none.
    explicit ErrorHint(std::string hint)
        : m_hint(std::move(hint))
    { }
    virtual ~ErrorHint() = default;

    const std::string& hint() const { return m_hint; }

private:
    std::string m_hint;
};
