#!/usr/bin/python3
"""Writes a workbook fixture: workbook_make.py KIND PATH.

xlsx      openpyxl: sheet "其他" and the active sheet "井位" holding the list cells (inline
          strings) and #N/A in A5
xls       xlwt: sheet "井位" holding the list cells and #N/A in A5, then "其他" marked active
shared    a package built with zipfile: shared strings (plain, rich text, phonetic), a formula's
          cached string, cells without references, a prefixed namespace
badxml    shared, with a worksheet that is not well-formed
badindex  shared, with a cell naming shared string 99
badref    shared, with a cell reference outside the sheet
nopart    shared, with a sheet whose relationship is missing
bomb      shared, with a worksheet of 65 MiB that deflates to a few kB
"""
import sys
import zipfile

# The list cells: (row, column, value), rows and columns from 1.
LIST_CELLS = [
    (1, 1, '井号'),
    (2, 1, '0'), (2, 2, 0), (2, 3, 12), (2, 4, 12.5),
    (3, 1, '杏1-1'), (3, 3, '南2'), (3, 4, ' 北 3 '),
    (4, 1, True), (4, 2, False), (4, 3, -0.25), (4, 4, 1e20),
]


def make_xlsx(path):
    import openpyxl
    book = openpyxl.Workbook()
    other = book.active
    other.title = '其他'
    other['A1'] = 'wrong sheet'
    sheet = book.create_sheet('井位')
    for row, column, value in LIST_CELLS:
        sheet.cell(row=row, column=column, value=value)
    sheet.cell(row=5, column=1, value='#N/A')
    book.active = 1
    book.save(path)


def make_xls(path):
    import xlwt
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('井位')
    for row, column, value in LIST_CELLS:
        sheet.write(row - 1, column - 1, value)
    sheet.row(4).set_cell_error(0, 0x2A)  # #N/A
    other = book.add_sheet('其他')
    other.write(0, 0, 'wrong sheet')
    book.active_sheet = 1
    other.set_selected(True)
    sheet.set_selected(False)
    book.save(path)


CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?>'
                 '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                 '<Default Extension="xml" ContentType="application/xml"/></Types>')
PACKAGE_RELS = ('<?xml version="1.0" encoding="UTF-8"?>'
                '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                'relationships/officeDocument" Target="book/main.xml"/></Relationships>')
REL = ('<Relationship Id="{id}" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
       'relationships/{type}" Target="{target}"/>')
SHARED = ('<?xml version="1.0" encoding="UTF-8"?>'
          '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">'
          '<si><t>井号</t></si>'
          '<si><r><rPr><b/></rPr><t>杏</t></r><r><t xml:space="preserve">1-1 </t></r>'
          '<rPh sb="0" eb="1"><t>xing</t></rPh></si>'
          '<si><t>0</t></si></sst>')


def sheet_xml(rows):
    return ('<?xml version="1.0" encoding="UTF-8"?>'
            '<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<x:sheetData>' + rows + '</x:sheetData></x:worksheet>')


def make_package(path, kind):
    rows = ('<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c></x:row>'
            '<x:row r="2"><x:c t="s"><x:v>2</x:v></x:c><x:c><x:v>7</x:v></x:c>'
            '<x:c t="str"><x:f>A1&amp;"x"</x:f><x:v>井号x</x:v></x:c></x:row>'
            '<x:row><x:c r="C3" t="e"><x:v>#DIV/0!</x:v></x:c></x:row>')
    if kind == 'badxml':
        rows += '<x:row r="4"><x:c r="A4"><x:v>1</x:c></x:row>'
    elif kind == 'badindex':
        rows += '<x:row r="4"><x:c r="A4" t="s"><x:v>99</x:v></x:c></x:row>'
    elif kind == 'badref':
        rows += '<x:row r="4"><x:c r="XFE4"><x:v>1</x:v></x:c></x:row>'
    elif kind == 'bomb':
        rows += ' ' * (65 << 20)
    sheet_id = 'rId9' if kind == 'nopart' else 'rId1'
    book = ('<?xml version="1.0" encoding="UTF-8"?>'
            '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            '<sheets><sheet name="名单" sheetId="1" r:id="' + sheet_id + '"/></sheets></workbook>')
    book_rels = ('<?xml version="1.0" encoding="UTF-8"?>'
                 '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 + REL.format(id='rId1', type='worksheet', target='sheets/list.xml')
                 + REL.format(id='rId2', type='sharedStrings', target='/book/strings.xml')
                 + '</Relationships>')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as package:
        package.writestr('[Content_Types].xml', CONTENT_TYPES)
        package.writestr('_rels/.rels', PACKAGE_RELS)
        package.writestr('book/main.xml', book)
        package.writestr('book/_rels/main.xml.rels', book_rels)
        package.writestr('book/strings.xml', SHARED)
        package.writestr('book/sheets/list.xml', sheet_xml(rows))


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == 'xlsx':
        make_xlsx(path)
    elif kind == 'xls':
        make_xls(path)
    else:
        make_package(path, kind)


if __name__ == '__main__':
    main()
