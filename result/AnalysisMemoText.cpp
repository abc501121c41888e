// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnalysisMemoText.h"

#include "Windows1251.h"

#include "base/ReleasedPages.h"

#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>

#include <array>

namespace {

// The first kOneLineParagraphs lines of the memo (all lines of any real
// result) are a paragraph each. A paragraph of the memo costs far more than
// its characters, so the lines after them are kept in paragraphs of
// kLinesPerParagraph, held apart by line separators: they show, wrap, edit
// and save as the same lines, and millions of them fill the memo in a small
// part of a second, at the same cost per line for any length.
constexpr std::size_t kOneLineParagraphs = 256;
constexpr std::size_t kLinesPerParagraph = 256;

// The text goes into the memo in pieces of about this many characters, so
// that it is never held twice beside the memo's own copy.
constexpr qsizetype kPieceLength = qsizetype{1} << 16;

const std::array<char16_t, 256>& memoCharacters()
{
    static const std::array<char16_t, 256> characters = [] {
        std::array<char16_t, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = static_cast<char16_t>(Windows1251::byteToChar(static_cast<unsigned char>(byte)));
        return table;
    }();
    return characters;
}

// Writes the memo's characters into a piece and hands each full piece to
// the memo's end.
class MemoWriter
{
public:
    explicit MemoWriter(QTextDocument& memo)
        : m_cursor(&memo)
        , m_piece(kPieceLength + static_cast<qsizetype>(ResultText::kMaxLineLength) + 1, Qt::Uninitialized)
        , m_out(m_piece.data())
    { }

    // Every byte of line, up to the first kMaxLineLength.
    void addLine(std::string_view line)
    {
        const auto& characters = memoCharacters();
        for (const char byte : line.substr(0, ResultText::kMaxLineLength))
            *m_out++ = QChar(characters[static_cast<unsigned char>(byte)]);
        endLine();
    }

    // The lines of text, split at every CR LF, in one pass over its bytes;
    // with ShownBytes::Released the pages of the bytes in the memo are
    // released each time a piece goes in.
    void addLines(std::string_view text, ShownBytes shown)
    {
        const auto& characters = memoCharacters();
        const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
        const auto* const end = byte + text.size();
        const char* kept = text.data();
        std::size_t column = 0;
        for (; byte != end; ++byte) {
            if (*byte == '\r' && byte + 1 != end && byte[1] == '\n') {
                if (endLine() && shown == ShownBytes::Released)
                    kept = releasePages(kept, reinterpret_cast<const char*>(byte));
                ++byte;
                column = 0;
            } else if (column < ResultText::kMaxLineLength) {
                *m_out++ = QChar(characters[*byte]);
                ++column;
            }
        }
        endLine();
    }

    void finish()
    {
        // The last line ends its paragraph.
        if (m_out != m_piece.data())
            m_out[-1] = QLatin1Char('\n');
        insert(m_out - m_piece.data());
    }

private:
    // True when it handed a piece to the memo.
    bool endLine()
    {
        const bool paragraphEnds
            = m_lines < kOneLineParagraphs || (m_lines + 1 - kOneLineParagraphs) % kLinesPerParagraph == 0;
        *m_out++ = paragraphEnds ? QChar(QLatin1Char('\n')) : QChar(QChar::LineSeparator);
        ++m_lines;
        // The last line break stays behind: it may turn out to be the
        // memo's last, which ends a paragraph.
        if (m_out - m_piece.data() >= kPieceLength) {
            insert(m_out - m_piece.data() - 1);
            m_piece[0] = m_out[-1];
            m_out = m_piece.data() + 1;
            return true;
        }
        return false;
    }

    void insert(qsizetype length) { m_cursor.insertText(QString(m_piece.constData(), length)); }

    QTextCursor m_cursor;
    QString m_piece;
    QChar* m_out;
    std::size_t m_lines = 0;
};

} // namespace

// Every line is stored with its line break, as one appended line by line, so
// the saved analysis ends each line with CR LF.
void fillAnalysisMemo(QTextDocument& memo, const AnalysisLines& analysis, ShownBytes shown)
{
    const bool undoRedo = memo.isUndoRedoEnabled();
    memo.setUndoRedoEnabled(false);
    memo.clear();
    QTextCursor block(&memo);
    block.beginEditBlock();
    const auto restore = qScopeGuard([&] {
        block.endEditBlock();
        memo.setUndoRedoEnabled(undoRedo);
    });

    MemoWriter writer(memo);
    for (const std::string_view line : analysis.head)
        writer.addLine(line);
    if (analysis.hasRest)
        writer.addLines(analysis.rest, shown);
    writer.finish();
}
