// The web build has no libarchive to load: packages are read by the page's own archive code
// (ArchiveUnpacker.web.cpp).
