"""Prints an .xls file as JSON, as xlrd reads it: a list of sheets, each a list of rows.

    dump_xls.py FILE            a cell is a string, a number or null
    dump_xls.py --styles FILE   a cell is [number format, bold, column width in 256ths of a digit]
    dump_xls.py --selected FILE a sheet is whether its window opens it selected
"""

import json
import sys

import xlrd


def value(sheet, row, column):
    cell = sheet.cell(row, column)
    return None if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) else cell.value


def style(sheet, row, column):
    book = sheet.book
    xf = book.xf_list[sheet.cell_xf_index(row, column)]
    bold = book.font_list[xf.font_index].weight > 400
    return [book.format_map[xf.format_key].format_str, bold, sheet.computed_column_width(column)]


styles = sys.argv[1] == "--styles"
describe = style if styles else value
workbook = xlrd.open_workbook(sys.argv[-1], formatting_info=styles, logfile=sys.stderr)
sys.stdout.reconfigure(encoding="utf-8")
if sys.argv[1] == "--selected":
    print(json.dumps([bool(sheet.sheet_selected) for sheet in workbook.sheets()]))
else:
    print(json.dumps([[[describe(sheet, row, column) for column in range(sheet.ncols)]
                       for row in range(sheet.nrows)] for sheet in workbook.sheets()],
                     ensure_ascii=False))
