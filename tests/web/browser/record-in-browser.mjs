// A session recorded in the browser replays in the desktop build: the page opened with ?record
// (a fixed 1/60 s step) plays level 1 to its win by touch events alone, its recording is read
// from the page, and the native game plays that file headless to the same state.
// node --experimental-websocket record-in-browser.mjs SITE OUT GAME
import { mkdirSync, writeFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { Browser, CHROMIUM } from './Browser.mjs';
import { Checks, skip } from './Checks.mjs';
import { GamePage } from './GamePage.mjs';
import { serve } from '../../../frontends/web/tools/serve.mjs';

const [site, out, game] = process.argv.slice(2);
if (!CHROMIUM) skip('no Chromium here (scripts/install-deps installs it): the browser tests did not run');
mkdirSync(out, { recursive: true });
const server = await serve(site, 0);
const browser = await Browser.launch();
const page = new GamePage(browser);
const checks = new Checks();
const check = checks.check.bind(checks);

try {
  await browser.navigate(`http://127.0.0.1:${server.address().port}/?record`);
  await page.firstFrame();
  check(!(await browser.evaluate('CrossroadsPage.error')), 'the game started');
  await page.playToWin();
  const text = await browser.evaluate('CrossroadsPage.recording()');
  const file = join(out, 'browser-session.scn');
  writeFileSync(file, text);
  check(/^press 0\.\d+ 0\.\d+$/m.test(text), 'the touches are in the recording');
  check(/^expect level 2$/m.test(text) && /^expect pref-int maxCompletedLevel 1$/m.test(text) && /^expect coins 50$/m.test(text),
        'it ends with the state of the win');
  const replay = spawnSync(game, ['--scenario', file], { encoding: 'utf8' });
  if (replay.status !== 0) console.log(replay.stdout.split('\n').slice(-12).join('\n'));
  check(replay.status === 0, `the desktop game replays ${file} to the same state`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.close();
}
checks.exit();
