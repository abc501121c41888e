// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pseudonyms.h"

#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cstdint>

namespace {

// Crockford's base 32: digits and capitals without I, L, O and U, which are
// easily misread. Eight of them carry 40 bits of the code.
constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Eight digits of five bits make 40 bits, which is five whole bytes of the code. Another digit
// count has to come out in whole bytes too, and fit in 64 bits.
constexpr int kPseudonymDigits = 8;
constexpr int kBitsPerDigit = 5;

// Case is folded before the letter is replaced, so a capital Ё is caught as well: " Ёж " becomes
// "еж". A change here gives the same people other pseudonyms.
QByteArray normalisedName(const std::string& name)
{
    QString text = QString::fromStdString(name).simplified().toCaseFolded();
    text.replace(QChar(u'ё'), QChar(u'е'));
    return text.toUtf8();
}

// Starts from an empty row and puts back only what may stay, so a field added to ResultRow is
// dropped until it is listed here.
void leaveOutNames(ResultRow& row)
{
    const ResultRow named = row;
    row = ResultRow{};
    row.refused = named.refused;
    row.date = named.date;
    row.levelWord = named.levelWord;
    row.values = named.values;
    row.person.age = named.person.age;
}

} // namespace

QString pseudonym(const QByteArray& secret, const std::string& name)
{
    const QByteArray normalised = normalisedName(name);
    if (normalised.isEmpty())
        return {};
    const QByteArray code = QMessageAuthenticationCode::hash(normalised, secret, QCryptographicHash::Sha256);
    std::uint64_t bits = 0;
    for (int i = 0; i < kPseudonymDigits * kBitsPerDigit / 8; ++i)
        bits = bits << 8 | static_cast<unsigned char>(code[i]);
    QString text = QStringLiteral("P-");
    // Highest five bits first: a code starting with the byte 0x0A (00001 010) gives 1 as its first
    // digit.
    for (int digit = kPseudonymDigits - 1; digit >= 0; --digit)
        text += QLatin1Char(kDigits[(bits >> (digit * kBitsPerDigit)) & 0x1F]);
    return text;
}

ResearchTable researchTable(std::vector<ResultRow> rows, const std::optional<QByteArray>& secret)
{
    ResearchTable table;
    table.pseudonymised = secret.has_value();
    for (ResultRow& row : rows) {
        if (row.refused) {
            if (secret)
                leaveOutNames(row);
            table.refused.push_back(std::move(row));
            continue;
        }
        StudyRecord record{std::move(row), {}};
        if (secret) {
            // The pseudonym is made from the name, so it has to come before leaveOutNames empties
            // it.
            record.pseudonym = pseudonym(*secret, record.row.person.name).toStdString();
            leaveOutNames(record.row);
        }
        table.records.push_back(std::move(record));
    }
    if (secret) {
        // Records of one person stand together by date, those without a date first; equal ones
        // keep the order of the rows.
        std::ranges::stable_sort(table.records, [](const StudyRecord& a, const StudyRecord& b) {
            if (a.pseudonym != b.pseudonym)
                return a.pseudonym < b.pseudonym;
            return a.row.date < b.row.date;
        });
    }
    return table;
}
