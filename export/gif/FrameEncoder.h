// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Getting the frames of an image ready to be written: encoding each frame
// that has no encoded data (its bitmap reduced to an IndexedImage, the
// indices compressed with LZW) and bringing its graphic control block in
// line with its settings.

#include "GifFrame.h"
#include "GifImage.h"
#include "export/colour/IndexedImage.h"

// For each frame in order: encodes it when it has no encoded data, then
// updateGraphicControl. A frame that has encoded data keeps it unchanged.
void prepareFrames(GifImage& image);

// Encodes the frame's bitmap (see makeIndexedImage for its failures).
void encodeFrame(GifImage& image, GifFrame& frame);

// Makes picture the frame's encoded data and colour table. The first frame
// encoded into an image also defines the image's global colour table; every
// later one is written with a local table. Throws InvalidGraphicOperationError
// with "Ошибка кодировки данных в формат GIF" unless picture has 1, 4 or 8
// index bits. An Aborted from the image's progress handler resets the frame
// to the frame defaults; on any error the frame keeps no encoded data.
void storeIndexedImage(GifImage& image, GifFrame& frame, const IndexedImage& picture);

// Creates, updates or leaves alone the frame's graphic control block for its
// delay, transparent colour and disposal; drops comment blocks without
// lines. A frame left with an extension makes the image "89a".
void updateGraphicControl(GifImage& image, GifFrame& frame);
