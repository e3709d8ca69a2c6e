// Package archives for the web build: gzip (fflate) and tar (nanotar), read synchronously so the
// content store installs a package within one call as it does on the desktop. Every check of
// names, kinds, sizes and hashes against the manifest stays in the C++ caller; this only bounds
// what inflating may make, so a small archive cannot fill the memory.
import { Gunzip } from 'fflate';
import { parseTar } from 'nanotar';

const SLICE = 1 << 16;

function inflate(bytes, limit) {
  const parts = [];
  let total = 0;
  let ended = false;
  const gunzip = new Gunzip((chunk, final) => {
    total += chunk.length;
    if (total > limit) throw new Error(`inflates to more than ${limit} bytes`);
    parts.push(chunk);
    if (final) ended = true;
  });
  for (let at = 0; at < bytes.length; at += SLICE) {
    const end = Math.min(at + SLICE, bytes.length);
    gunzip.push(bytes.subarray(at, end), end === bytes.length);
  }
  if (!ended) throw new Error('the gzip stream ends early');
  const out = new Uint8Array(total);
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

const text = new TextDecoder();

// The name as the archive wrote it: nanotar quietly rewrites "../x" or "/x" into "x", and the
// caller must see such a name to refuse it. A file's header sits just before its bytes.
function writtenName(entry, tar) {
  if (entry.attrs && typeof entry.attrs.path === 'string') return entry.attrs.path;
  if (!entry.data || entry.data.length === 0) return entry.name;
  const header = entry.data.byteOffset - 512;
  const field = (at, length) => {
    const bytes = tar.subarray(header + at, header + at + length);
    const end = bytes.indexOf(0);
    return text.decode(end < 0 ? bytes : bytes.subarray(0, end));
  };
  const name = field(0, 100);
  const prefix = field(257, 6) === 'ustar' ? field(345, 155) : '';
  return prefix ? `${prefix}/${name}` : name;
}

const KINDS = { file: 0, contiguousFile: 0, directory: 1, hardLink: 2, symbolicLink: 2 };

export const CrossroadsArchive = {
  // Entries as { name, kind (0 file, 1 folder, 2 link, 3 anything else), size, data }; throws
  // with a reason when the bytes are no archive.
  read(bytes, limit) {
    const gzip = bytes.length >= 2 && bytes[0] === 0x1f && bytes[1] === 0x8b;
    const tar = gzip ? inflate(bytes, limit) : bytes;
    if (tar.length > limit) throw new Error(`longer than ${limit} bytes`);
    if (tar.length < 1024 || tar.length % 512 !== 0) throw new Error('not a tar archive');
    // nanotar reads the whole buffer the view belongs to: give it one of its own.
    const own = tar.byteOffset === 0 && tar.byteLength === tar.buffer.byteLength ? tar : tar.slice();
    return parseTar(own).map((e) => ({
      name: writtenName(e, own),
      kind: e.type in KINDS ? KINDS[e.type] : 3,
      size: Number.isSafeInteger(e.size) && e.size >= 0 ? e.size : -1,
      data: e.data || new Uint8Array(0),
    }));
  },
};
