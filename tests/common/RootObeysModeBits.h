// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lets root be refused a file by its mode bits, as every other user is.

#include <QtGlobal>

#include <cstring>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// Root reads any file whatever its mode bits, by the capabilities
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH. While this lives the calling
// thread goes without them, so that a file without read permission cannot be
// read by root either.
class RootObeysModeBits
{
public:
    RootObeysModeBits()
    {
#ifdef Q_OS_LINUX
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
#endif
    }

    ~RootObeysModeBits()
    {
#ifdef Q_OS_LINUX
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
#endif
    }

    RootObeysModeBits(const RootObeysModeBits&) = delete;
    RootObeysModeBits& operator=(const RootObeysModeBits&) = delete;

private:
#ifdef Q_OS_LINUX
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
#endif
};
