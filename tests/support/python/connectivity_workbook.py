#!/usr/bin/python3
"""Makes and reads back connectivity workbooks with openpyxl.

connectivity_workbook.py make PATH
    a workbook whose active sheet "连通性" is empty, then a sheet "其他" holding "keep" in A1
    and 12.5 in B2
connectivity_workbook.py dump PATH
    the active sheet, one line per item:
    sheet <title>
    cell <coordinate>\t<type: s for text, n for a number>\t<value>\t<horizontal alignment>
    merge <range>
    width <column letter>\t<width>
    and every other sheet as "other <title>" followed by its cells
Numbers are repr() of the value openpyxl reads; an alignment without a value prints None.
"""
import sys

import openpyxl


def cells(sheet):
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            kind = 's' if isinstance(cell.value, str) else 'n'
            value = cell.value if kind == 's' else repr(cell.value)
            print('cell %s\t%s\t%s\t%s' % (cell.coordinate, kind, value, cell.alignment.horizontal))


def main():
    sys.stdout.reconfigure(encoding='utf-8')
    command, path = sys.argv[1], sys.argv[2]
    if command == 'make':
        book = openpyxl.Workbook()
        book.active.title = '连通性'
        other = book.create_sheet('其他')
        other['A1'] = 'keep'
        other['B2'] = 12.5
        book.active = 0
        book.save(path)
        return
    book = openpyxl.load_workbook(path)
    sheet = book.active
    print('sheet %s' % sheet.title)
    cells(sheet)
    for merged in sorted(str(r) for r in sheet.merged_cells.ranges):
        print('merge %s' % merged)
    for letter, dimension in sorted(sheet.column_dimensions.items()):
        if dimension.width is not None and dimension.customWidth:
            print('width %s\t%s' % (letter, repr(dimension.width)))
    for other in book.worksheets:
        if other is not sheet:
            print('other %s' % other.title)
            cells(other)


if __name__ == '__main__':
    main()
