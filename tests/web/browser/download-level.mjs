// Downloadable levels in headless Chromium: nginx on loopback serves the page and, below
// /content/, a package the tool built from content-remote/ with a key made for this run; a fresh
// player sent to level 28 gets it over HTTP, checked against that key, and the level shows.
// node --experimental-websocket download-level.mjs SITE OUT TOOL
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser, CHROMIUM } from './Browser.mjs';
import { Checks, skip } from './Checks.mjs';
import { GamePage, probeExpression } from './GamePage.mjs';

const NGINX = '/usr/sbin/nginx';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const [site, out, tool] = process.argv.slice(2);
const missing = !CHROMIUM ? 'Chromium' : !existsSync(NGINX) ? 'nginx' : !existsSync(tool) ? `${tool} (the default build's tool)` : '';
if (missing) skip(`${missing} is missing (scripts/install-deps and the default build make it): the download test did not run`);
mkdirSync(out, { recursive: true });

const work = mkdtempSync(join(tmpdir(), 'crossroads-download-'));
const run = (args) => {
  const r = spawnSync(tool, args, { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`crossroads-tool ${args.join(' ')}: ${r.stderr}`);
  return r.stdout.trim();
};
const packageDir = join(work, 'package');
const publicKey = run(['content', 'keygen', join(work, 'keys')]);
run(['content', 'build', resolve('content-remote'), packageDir, '--version', '1', '--min-build', '0',
     '--key', join(work, 'keys', 'private.pem')]);
writeFileSync(join(packageDir, 'probe.txt'), 'ok');
const archive = JSON.parse(readFileSync(join(packageDir, 'manifest.json'), 'utf8')).archives[0].path;

async function freePort() {
  const s = createServer();
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  const { port } = s.address();
  await new Promise((r) => s.close(r));
  return port;
}

const port = await freePort();
writeFileSync(join(work, 'nginx.conf'), `daemon off;
master_process off;
worker_processes 1;
pid ${work}/nginx.pid;
error_log ${work}/error.log warn;
events { worker_connections 64; }
http {
  access_log ${work}/access.log;
  client_body_temp_path ${work}/body;
  proxy_temp_path ${work}/proxy;
  fastcgi_temp_path ${work}/fastcgi;
  uwsgi_temp_path ${work}/uwsgi;
  scgi_temp_path ${work}/scgi;
  types { text/html html; text/javascript js; application/wasm wasm; application/json json; application/octet-stream data sig gz; }
  server {
    listen 127.0.0.1:${port};
    location / { root ${resolve(site)}; }
    location /content/ { alias ${packageDir}/; }
  }
}
`);
const nginx = spawn(NGINX, ['-c', join(work, 'nginx.conf'), '-p', work, '-e', join(work, 'error.log')], { stdio: 'ignore' });
const base = `http://127.0.0.1:${port}/`;
for (let i = 0; i < 100; ++i) {
  try { if ((await fetch(`${base}content/probe.txt`)).ok) break; } catch { /* not yet */ }
  await sleep(50);
}

const settings = { contentAddress: `${base}content/`, contentPublicKey: publicKey, probeAddress: `${base}content/probe.txt`,
                   startLevel: '28' };
const address = `${base}?${Object.entries(settings).map(([k, v]) => `set=${encodeURIComponent(`${k}=${v}`)}`).join('&')}`;

const checks = new Checks();
const check = checks.check.bind(checks);
const browser = await Browser.launch();
const page = new GamePage(browser);
// What the game logged and threw, shown when the test fails.
const logged = [];
const answer = browser.socket.onmessage;
browser.socket.onmessage = (event) => {
  const m = JSON.parse(event.data);
  if (m.method === 'Runtime.consoleAPICalled') logged.push(m.params.args.map((a) => a.value).join(' '));
  if (m.method === 'Runtime.exceptionThrown') {
    const d = m.params.exceptionDetails;
    logged.push(`uncaught: ${d.exception?.description || d.text}`);
  }
  answer(event);
};

try {
  await browser.navigate(address);
  await page.firstFrame();
  check(!(await browser.evaluate('CrossroadsPage.error')), 'the game started');
  await browser.waitFor(`${probeExpression('/[LEVELS]/Level28(Clone)')}.active`, 60, 'level 28');
  check((await page.probe()).level === 28, 'the player is at level 28');
  await browser.waitFor(`!${probeExpression('LevelLoaderView.visual')}.active`, 20, 'the loader to close');
  await sleep(1000);
  const colours = await page.sampledColours();
  check(colours > 64, `level 28 is drawn (${colours} colours sampled)`);
  writeFileSync(join(out, 'level-28.png'), await browser.screenshot());
  // It came from the server, not from anything packed with the page.
  const access = readFileSync(join(work, 'access.log'), 'utf8');
  for (const file of ['manifest.json', 'manifest.sig', archive])
    check(new RegExp(`"GET /content/${file.replace('.', '\\.')} HTTP/1.1" 20[06]`).test(access), `nginx served ${file}`);
} catch (e) {
  check(false, e.message);
  try { console.log(`the game: ${JSON.stringify(await page.probe('/[LEVELS]/Level28(Clone)'))}`); } catch { /* no page */ }
  console.log(readFileSync(join(work, 'access.log'), 'utf8'));
  console.log(logged.join('\n'));
  try { writeFileSync(join(out, 'download-failure.png'), await browser.screenshot()); } catch { /* no page */ }
} finally {
  await browser.close();
  nginx.kill('SIGTERM');
  await new Promise((r) => { if (nginx.exitCode !== null) r(); else nginx.on('exit', r); setTimeout(r, 3000); });
  if (checks.failed) console.log(readFileSync(join(work, 'error.log'), 'utf8'));
  rmSync(work, { recursive: true, force: true });
}
checks.exit();
