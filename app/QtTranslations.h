// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt's own texts (the file dialogs' captions and buttons, the overwrite
// question, the memo's context menu, the command-line parser's errors) in the
// language of the user's settings, from the translations that come with Qt
// (Debian: qt6-translations-l10n). The program's own texts are not Qt's and
// stay as they are.

class QLocale;
class QTranslator;

// Installs the translation of Qt's texts for the locale into the running
// application, which owns it; returns it, or nullptr when Qt has none for
// that language (English, for one, is Qt's own).
QTranslator* installQtTranslations(const QLocale& locale);
