// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemMenu.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>

// Adds an item to the native system menu and recognises its command when it comes back as a window
// message; the non-Windows versions report that neither exists.
bool appendToSystemMenu(QWidget& window, unsigned command, const QString& caption)
{
    const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE);
    InsertMenuW(menu, 0xFFFF, MF_SEPARATOR, command, L"");
    InsertMenuW(menu, 0xFFFF, MF_BYPOSITION | MF_STRING, command, reinterpret_cast<LPCWSTR>(caption.utf16()));
    return true;
}

std::optional<unsigned> systemCommandOf(const QByteArray& eventType, const void* message)
{
    // The event type tells what the pointer leads to, so it is checked before the cast to MSG.
    if (eventType != "windows_generic_MSG")
        return std::nullopt;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SYSCOMMAND)
        return std::nullopt;
    return static_cast<unsigned>(msg->wParam);
}

#else

bool appendToSystemMenu(QWidget&, unsigned, const QString&)
{
    // Tells the caller that no item was added, so it can offer the command elsewhere.
    return false;
}

std::optional<unsigned> systemCommandOf(const QByteArray&, const void*)
{
    return std::nullopt;
}

#endif
