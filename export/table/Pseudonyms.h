// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pseudonyms of test persons for tables that are shared: "P-" and eight
// characters of the HMAC-SHA-256 of the name with the lab's secret
// (PseudonymKey), so that the same person gets the same pseudonym in every
// table made with that secret, and no one without the secret can tell the
// names from the pseudonyms. The secret is never written anywhere.

#include "ResearchTable.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Empty for an empty name. Names that differ only in letter case, in ё for
// е or in blanks are one person's.
QString pseudonym(const QByteArray& secret, const std::string& name);

// The table of the rows: those that opened as records, the others as
// refused. With a secret, pseudonymised: every record gets its pseudonym
// and loses what names the person or the file, and the records go in the
// pseudonyms' order (file names, which often hold the names, would give
// away their order); the refused files lose their names and messages.
ResearchTable researchTable(std::vector<ResultRow> rows, const std::optional<QByteArray>& secret);
