// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The group summary as tarpen-cli list --stats prints it: an aligned table
// of the study variables (n, mean, SD, median, minimum, maximum, numbers
// with a full stop and two decimals), then one of the levels' counts.

#include "result/GroupSummary.h"

#include <QByteArray>

QByteArray statisticsTable(const GroupSummary& summary);
