// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The analysis memo's text for the lines that Open shows (Windows-1251 bytes
// of the result): one character a byte, each line ended by its line break.

#include "ResultLoader.h"

class QTextDocument;

// What becomes of the analysis' bytes as they go into the memo.
enum class ShownBytes {
    Kept,
    // The pages of the trailing lines' bytes are given back to the system as
    // they are shown, so that a large result is not held beside the whole of
    // the memo's text; those bytes are not to be read again.
    Released,
};

// Replaces the memo's text with the analysis, as setPlainText would: the
// undo history is emptied and the memo is told of the change once.
void fillAnalysisMemo(QTextDocument& memo, const AnalysisLines& analysis, ShownBytes shown = ShownBytes::Kept);
