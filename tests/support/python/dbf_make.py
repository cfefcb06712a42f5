#!/usr/bin/python3
"""Writes a DBF fixture with the dbf module: dbf_make.py KIND PATH.

db3  dBASE III, GBK field names, a deleted record, a blank number
fp   FoxPro 2 (0xF5, with a memo field) with N and F fields
vfp  Visual FoxPro (0x30) with I, B and Y fields and a nullable character field
"""
import sys

import dbf


def make(path, specs, kind, rows, deleted=()):
    table = dbf.Table(path, specs, dbf_type=kind, codepage='cp936')
    table.open(dbf.READ_WRITE)
    for i, row in enumerate(rows):
        table.append(row)
        if i in deleted:
            dbf.delete(table[-1])
    table.close()


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == 'db3':
        make(path, '井号外 C(10); 小层界限外 N(8,2)', 'db3',
             [('杏1-1', 1023.5), ('南2', None), ('删除', 1), ('北3', -0.25)], deleted=(2,))
    elif kind == 'fp':
        make(path, 'JH C(12); DYDS N(10,2); HD F(12,3); BZ M', 'fp',
             [('葡1', 1500.25, 3.5, 'memo'), ('葡2', None, -0.125, '')])
    elif kind == 'vfp':
        make(path, 'NAME C(10) null; CNT I; VAL B; PRICE Y', 'vfp',
             [('甲', 5, 2.5, 1.25), (None, -7, -1e10, 3), ('乙', 0, 0.0, 0)], deleted=(2,))
    else:
        sys.exit('unknown kind ' + kind)


main()
