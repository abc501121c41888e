// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The chart's picture for Save -> Chart: the chart's own pixels at its
// client size, written as a GIF file of 256 colours.

#include "base/SaveFile.h"
#include "export/colour/Bitmap.h"

#include <QString>

// picture is the chart's render (export/ChartRender.h) or a picture read
// from a file (tarpen-cli gif), in a bitmap of direct colour.
void saveChartPicture(Bitmap picture, const QString& fileName, LinkAtName links = LinkAtName::Follow);
