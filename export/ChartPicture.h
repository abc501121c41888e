// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The chart's picture for Save -> Chart: the chart's own pixels at its
// client size, written as a GIF file of 256 colours.

#include "export/colour/Bitmap.h"

#include <QByteArray>
#include <QString>

#include <memory>

// picture is the chart's render (export/ChartRender.h) or a picture read
// from a file (tarpen-cli gif), in a bitmap of direct colour, on its own or
// shared (a batch's chart, whose rows go back for the next one).
void saveChartPicture(Bitmap picture, const QString& fileName);
void saveChartPicture(std::shared_ptr<const Bitmap> picture, const QString& fileName);
// The bytes of that GIF file, to be written later (writeWholeFile).
QByteArray chartPictureFile(std::shared_ptr<const Bitmap> picture);
