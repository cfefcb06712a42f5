#!/usr/bin/python3
"""Prints a DBF table as dbfread reads it: dbf_dump.py PATH.

version <byte> codepage <byte> records <count> deleted <count>
field <name> <type> <length> <decimals>      (one line per field)
row <value>\t<value>...                      (one line per live record)
Text is UTF-8; numbers are repr() of what dbfread returns; a blank is None.
"""
import sys

from dbfread import DBF


def text(value):
    if isinstance(value, float):
        return repr(value)
    return str(value)


def main():
    sys.stdout.reconfigure(encoding='utf-8')
    table = DBF(sys.argv[1], char_decode_errors='strict', ignore_missing_memofile=True)
    h = table.header
    print('version %d codepage %d records %d deleted %d'
          % (h.dbversion, h.language_driver, len(table), len(table.deleted)))
    for f in table.fields:
        print('field %s %s %d %d' % (f.name, f.type, f.length, f.decimal_count))
    for record in table:
        print('row ' + '\t'.join(text(v) for v in record.values()))


main()
