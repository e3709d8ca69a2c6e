#!/usr/bin/python3
"""Writes the web archive test's fixture archives into OUTDIR, one per case, with the standard
tarfile module (the web build has no archive writer of its own).

make-archives.py OUTDIR
"""
import gzip
import io
import sys
import tarfile

FILE, DIR, SYMLINK, HARDLINK, DEVICE, FIFO = (tarfile.REGTYPE, tarfile.DIRTYPE, tarfile.SYMTYPE,
                                               tarfile.LNKTYPE, tarfile.BLKTYPE, tarfile.FIFOTYPE)

# name: (gzip, [(entry name, bytes, type, link)])
CASES = {
    'tarGz': (True, [('levels/', b'', DIR, ''), ('levels/a.json', b'aaa', FILE, ''), ('b.json', b'bb', FILE, '')]),
    'plainTar': (False, [('./levels/a.json', b'aaa', FILE, ''), ('b.json', b'bb', FILE, '')]),
    'dotDot': (True, [('../evil', b'aaa', FILE, '')]),
    'dotDotListed': (True, [('../b.json', b'bb', FILE, '')]),
    'dotDotInsideListed': (True, [('levels/../../b.json', b'bb', FILE, '')]),
    'absoluteListed': (True, [('/b.json', b'bb', FILE, '')]),
    'absolute': (True, [('/evil', b'aaa', FILE, '')]),
    'symlink': (True, [('levels/a.json', b'', SYMLINK, '../../evil')]),
    'hardlink': (True, [('b.json', b'bb', FILE, ''), ('levels/a.json', b'', HARDLINK, 'b.json')]),
    'device': (True, [('levels/a.json', b'', DEVICE, '')]),
    'fifo': (True, [('levels/a.json', b'', FIFO, '')]),
    'unlisted': (True, [('c.json', b'cc', FILE, '')]),
    'wrongSize': (True, [('levels/a.json', b'aaaa', FILE, '')]),
    'wrongBytes': (True, [('levels/a.json', b'aab', FILE, '')]),
    'twice': (True, [('b.json', b'bb', FILE, ''), ('./b.json', b'bb', FILE, '')]),
    # Small on the wire, far more than the listed files once inflated.
    'bomb': (True, [('b.json', bytes(64 << 20), FILE, '')]),
}


def archive(entries):
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode='w', format=tarfile.PAX_FORMAT) as tar:
        for name, data, kind, link in entries:
            info = tarfile.TarInfo(name)
            info.type = kind
            info.mode = 0o755 if kind == DIR else 0o644
            info.linkname = link
            info.size = len(data) if kind == FILE else 0
            tar.addfile(info, io.BytesIO(data) if kind == FILE else None)
    return out.getvalue()


def main():
    for name, (zipped, entries) in CASES.items():
        data = archive(entries)
        if zipped:
            data = gzip.compress(data, mtime=0)
        with open(f'{sys.argv[1]}/{name}.tar{".gz" if zipped else ""}', 'wb') as f:
            f.write(data)


main()
