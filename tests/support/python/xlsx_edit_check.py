#!/usr/bin/python3
"""Workbooks to edit, and what openpyxl reads from edited ones.

xlsx_edit_check.py make KIND PATH
    plain   the active sheet "连通" (cells, conditional formatting, a data validation, a
            hyperlink, print options; no merges and no column widths) and a sheet "其他"
    styled  the active sheet "样式" (A1 "旧", bold 3 in B2, merge J1:K1, columns B:D 20 wide)
            and a sheet "其他"
    duprow  plain, with the active sheet's row 1 stored twice
xlsx_edit_check.py dump PATH SHEET
    one line per fact: "cell REF TYPE VALUE", "merge RANGE", "col MIN MAX WIDTH",
    "align REF HORIZONTAL", "bold REF", "formats N" (cell formats of the styles part) and
    "order ok" or "order bad NAMES" (the sheet's elements against the format's order)
xlsx_edit_check.py parts PATH
    "part NAME SHA256" for every entry of the package
xlsx_edit_check.py part PATH NAME
    the entry's text
"""
import hashlib
import sys
import zipfile
import xml.etree.ElementTree as ET

SHEET_ORDER = [
    'sheetPr', 'dimension', 'sheetViews', 'sheetFormatPr', 'cols', 'sheetData', 'sheetCalcPr',
    'sheetProtection', 'protectedRanges', 'scenarios', 'autoFilter', 'sortState', 'dataConsolidate',
    'customSheetViews', 'mergeCells', 'phoneticPr', 'conditionalFormatting', 'dataValidations',
    'hyperlinks', 'printOptions', 'pageMargins', 'pageSetup', 'headerFooter', 'rowBreaks',
    'colBreaks', 'customProperties', 'cellWatches', 'ignoredErrors', 'smartTags', 'drawing',
    'legacyDrawing', 'legacyDrawingHF', 'drawingHF', 'picture', 'oleObjects', 'controls',
    'webPublishItems', 'tableParts', 'extLst',
]


def make(kind, path):
    import openpyxl
    from openpyxl.formatting.rule import CellIsRule
    from openpyxl.styles import Font
    from openpyxl.worksheet.datavalidation import DataValidation
    book = openpyxl.Workbook()
    sheet = book.active
    if kind == 'plain':
        sheet.title = '连通'
        sheet['A1'] = '井号'
        sheet['B1'] = 7
        sheet['C3'] = 'old'
        sheet.conditional_formatting.add('A1:A5', CellIsRule(operator='equal', formula=['1'], font=Font(color='FF0000')))
        validation = DataValidation(type='whole')
        sheet.add_data_validation(validation)
        validation.add('C1')
        sheet['E1'].hyperlink = 'http://example.org/'
        sheet.print_options.gridLines = True
    elif kind == 'duprow':
        make('plain', path)
        with zipfile.ZipFile(path) as archive:
            entries = [(info, archive.read(info.filename)) for info in archive.infolist()]
        with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as archive:
            for info, data in entries:
                if info.filename == 'xl/worksheets/sheet1.xml':
                    text = data.decode()
                    start = text.index('<row r="1"')
                    row = text[start:text.index('</row>', start) + len('</row>')]
                    data = text.replace(row, row + row).encode()
                archive.writestr(info, data)
        return
    elif kind == 'styled':
        sheet.title = '样式'
        sheet['A1'] = '旧'
        sheet['B2'] = 3
        sheet['B2'].font = Font(bold=True)
        sheet.merge_cells('J1:K1')
        sheet.column_dimensions.group('B', 'D')
        sheet.column_dimensions['B'].width = 20
    else:
        raise SystemExit('unknown kind ' + kind)
    other = book.create_sheet('其他')
    other['A1'] = '别动'
    other['B5'] = 2.5
    other.merge_cells('A3:B3')
    book.active = 0
    book.save(path)


def sheet_part(archive, name):
    ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main',
          'r': 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'}
    workbook = ET.fromstring(archive.read('xl/workbook.xml'))
    rels = ET.fromstring(archive.read('xl/_rels/workbook.xml.rels'))
    for sheet in workbook.find('m:sheets', ns):
        if sheet.get('name') == name:
            rid = sheet.get('{%s}id' % ns['r'])
            for rel in rels:
                if rel.get('Id') == rid:
                    target = rel.get('Target')
                    return target[1:] if target.startswith('/') else 'xl/' + target
    raise SystemExit('no sheet ' + name)


def dump(path, name):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book[name]
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                print('cell', cell.coordinate, type(cell.value).__name__, repr(cell.value) if isinstance(cell.value, float) else cell.value)
            if cell.alignment is not None and cell.alignment.horizontal:
                print('align', cell.coordinate, cell.alignment.horizontal)
            if cell.font is not None and cell.font.b:
                print('bold', cell.coordinate)
    for merged in sorted(str(r) for r in sheet.merged_cells.ranges):
        print('merge', merged)
    for dimension in sheet.column_dimensions.values():
        if dimension.customWidth:
            print('col', dimension.min, dimension.max, '%g' % dimension.width)
    archive = zipfile.ZipFile(path)
    styles = ET.fromstring(archive.read('xl/styles.xml'))
    formats = styles.find('{http://schemas.openxmlformats.org/spreadsheetml/2006/main}cellXfs')
    print('formats', len(formats), formats.get('count'))
    root = ET.fromstring(archive.read(sheet_part(archive, name)))
    names = [child.tag.split('}')[-1] for child in root]
    ranks = [SHEET_ORDER.index(n) for n in names]
    ordered = ranks == sorted(ranks) and len(set(names)) == len(names)
    print('order', 'ok' if ordered else 'bad ' + ','.join(names))


def parts(path):
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            print('part', info.filename, hashlib.sha256(archive.read(info.filename)).hexdigest())


if __name__ == '__main__':
    if sys.argv[1] == 'make':
        make(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == 'dump':
        dump(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == 'part':
        sys.stdout.write(zipfile.ZipFile(sys.argv[2]).read(sys.argv[3]).decode())
    else:
        parts(sys.argv[2])
