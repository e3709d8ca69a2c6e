// Under node the crypto bundle is read from beside the module; a page has loaded it already.
if (typeof globalThis.CrossroadsCrypto === 'undefined' && typeof require === 'function') {
  require(require('path').join(__dirname, 'crossroads-crypto.js'));
}
