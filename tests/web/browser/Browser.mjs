// Headless Chromium driven over its debugging protocol (node's own WebSocket), for the web
// build's browser tests. Runs only where the network has nothing but loopback (unshare -n).
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const CHROMIUM = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => existsSync(p));

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class Browser {
  static async launch(profile) {
    const b = new Browser();
    b.profile = profile || mkdtempSync(join(tmpdir(), 'crossroads-browser-'));
    b.ownsProfile = !profile;
    b.process = spawn(CHROMIUM, [
      '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
      '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', `--user-data-dir=${b.profile}`,
      '--window-size=540,960', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
    b.process.stderr.on('data', () => {});
    const portFile = join(b.profile, 'DevToolsActivePort');
    for (let i = 0; i < 200 && !existsSync(portFile); ++i) await sleep(50);
    const [port] = readFileSync(portFile, 'utf8').split('\n');
    let page;
    for (let i = 0; i < 100 && !page; ++i) {
      const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
      page = list.find((t) => t.type === 'page');
      if (!page) await sleep(50);
    }
    b.socket = new WebSocket(page.webSocketDebuggerUrl);
    await new Promise((ok, fail) => { b.socket.onopen = ok; b.socket.onerror = fail; });
    b.next = 1;
    b.waiting = new Map();
    b.socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      const w = b.waiting.get(message.id);
      if (!w) return;
      b.waiting.delete(message.id);
      if (message.error) w.fail(new Error(`${w.method}: ${message.error.message}`));
      else w.ok(message.result);
    };
    await b.send('Page.enable');
    await b.send('Runtime.enable');
    await b.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
    await b.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return b;
  }

  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((ok, fail) => this.waiting.set(id, { ok, fail, method }));
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Polls `expression` until it is truthy; its last value in the error otherwise.
  async waitFor(expression, seconds, what) {
    const end = Date.now() + seconds * 1000;
    let value;
    while (Date.now() < end) {
      value = await this.evaluate(expression);
      if (value) return value;
      await sleep(50);
    }
    throw new Error(`${what || expression}: still not after ${seconds} s (last: ${JSON.stringify(value)})`);
  }

  async navigate(url) {
    await this.send('Page.navigate', { url });
  }

  async reload() {
    await this.send('Page.reload', { ignoreCache: true });
  }

  // A finger down and up at a point of the page (CSS pixels).
  async touch(x, y) {
    const points = [{ x, y, id: 1, radiusX: 1, radiusY: 1, force: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await sleep(60);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot() {
    const r = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(r.data, 'base64');
  }

  async close() {
    // A browser that goes before it answers would leave the answer waited for for ever.
    try { await Promise.race([this.send('Browser.close'), sleep(3000)]); } catch { /* gone already */ }
    await new Promise((r) => { if (this.process.exitCode !== null) r(); else this.process.on('exit', r); setTimeout(r, 3000); });
    this.process.kill('SIGKILL');
    if (this.ownsProfile) rmSync(this.profile, { recursive: true, force: true });
  }
}
