// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>

// Tarpen's own picture, compiled into the program as the resource "tarpen" under
// ":/icons/": tarpen.svg and its PNG renderings tarpen-<size>.png.

// The application and window icon, in every rendered size (no image plugin needed).
QIcon programIcon();

// The 32 × 32 true-colour picture that the About box shows.
QPixmap programPicture();
