// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// tarpen-cli's usage line and its --help text: source texts of the context
// "Tool", translated where they are printed.

// The commands, for the usage line and for --help.
#define TARPEN_CLI_COMMANDS                                                                                            \
    "  analysis [--key KEY] FILE       print the analysis of a result file\n"                                          \
    "                                  (Windows-1251, CR LF, as Save -> Analysis writes it)\n"                         \
    "  scramble --key KEY IN OUT       scramble or unscramble IN into OUT\n"                                           \
    "  gif IN OUT                      write a PNG, BMP or PPM picture as the chart's GIF file\n"                      \
    "  report [--key KEY] FILE OUT.pdf\n"                                                                              \
    "                                  write the report of a result file as a PDF\n"                                   \
    "  export [--key KEY] [--out DIR] [--jobs N] [--timeout SECONDS] [--summary FILE.csv] [--pdf] FILE...\n"           \
    "                                  write each result's analysis and chart into DIR\n"                              \
    "                                  (with --pdf its report too)\n"                                                  \
    "  list [--key KEY] [--csv FILE] [--xlsx FILE] [--sav FILE] [--pseudonymise] [--stats] DIR...\n"                   \
    "                                  list the results in each DIR, or write the list as CSV,\n"                      \
    "                                  Excel or SPSS (with --pseudonymise without names), or\n"                        \
    "                                  print the group summary (--stats)\n"

// Builds two texts from one macro holding the command list, so the usage line and the long help
// cannot list different commands. The preprocessor pastes the macro between neighbouring string
// literals, which the compiler joins into one constant. Both constants must therefore stand above
// the #undef, which keeps the macro from reaching files that include this header. The window
// module's entry prints kToolUsage when its command is missing or unknown, while kToolDescription
// carries a %1 to be filled before printing. In the macro each text line needs its own \n, and the
// backslash must end the source line.
inline constexpr char kToolUsage[] = "Usage: tarpen-cli COMMAND ...\n" TARPEN_CLI_COMMANDS;

// %1: where an installed tool looks for tarpen.ini (kSettingsFolderHelp in
// app/SettingsFolders.h).
inline constexpr char kToolDescription[]
    = "The headless tool of Tarpen: runs the window's own commands without a display.\n"
      "\n"
      "Commands:\n" TARPEN_CLI_COMMANDS "\n"
      "Without --key the key is ResultKey in tarpen.ini: beside the tool for a portable\n"
      "folder (with Data and Results there too), or else in %1"
      ". The secret of list --pseudonymise is PseudonymKey\n"
      "in section [Research] of the same tarpen.ini. Errors go to standard error with\n"
      "exit status 1; a wrong command line exits with status 2. export runs up to N\n"
      "processes at once, at most the cores the tool may use (more would only cost memory).\n"
      "\n"
      "Tarpen is free software under the GNU General Public License, version 3 or later.";

#undef TARPEN_CLI_COMMANDS
