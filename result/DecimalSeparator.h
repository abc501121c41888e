// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The decimal separator of the user's regional settings, as the result
// conversions take it: a comma under Russian settings, a full stop under
// English ones.

char regionalDecimalSeparator();
