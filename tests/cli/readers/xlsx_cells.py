#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints every sheet of an .xlsx file as openpyxl reads it, for the tests to
# compare: a line "#sheet NAME FREEZE FILTER WIDTHS" per sheet, then one line
# per row of tab-separated cells, each typed: s:text, n:number (shortest
# form), d:yyyy-mm-dd, or nothing for an empty cell.
import datetime
import sys

import openpyxl


def cell(value):
    if value is None:
        return ""
    if isinstance(value, datetime.datetime):
        return "d:" + value.date().isoformat()
    if isinstance(value, bool):
        return "b:" + str(value)
    if isinstance(value, (int, float)):
        if float(value).is_integer():
            return "n:" + str(int(value))
        return "n:" + repr(float(value))
    return "s:" + str(value)


workbook = openpyxl.load_workbook(sys.argv[1])
for sheet in workbook:
    widths = ",".join(
        "%s=%g" % (letter, dimension.width) for letter, dimension in sorted(sheet.column_dimensions.items())
    )
    print("#sheet\t%s\t%s\t%s\t%s" % (sheet.title, sheet.freeze_panes, sheet.auto_filter.ref, widths))
    for row in sheet.iter_rows(values_only=True):
        print("\t".join(cell(value) for value in row))
