#!/usr/bin/python3
"""Writes an .xlsx workbook with openpyxl: cells_workbook_make.py PATH [ROW,COLUMN,VALUE ...].

Each cell argument names its row and column (from 1) and its text; a value written as
"#n:<number>" is stored as a number. The sheet holding the cells is the active one.
"""
import sys

import openpyxl


def main():
    path = sys.argv[1]
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = '井号'
    for cell in sys.argv[2:]:
        row, column, value = cell.split(',', 2)
        if value.startswith('#n:'):
            value = float(value[3:])
        sheet.cell(row=int(row), column=int(column), value=value)
    book.save(path)


if __name__ == '__main__':
    main()
