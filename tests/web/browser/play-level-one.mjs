// The game in headless Chromium: the page loads and draws, level 1 is won by touch events alone,
// the menu, a choice panel and the win screen look like the desktop tour's pictures of them, and a
// reload with the same profile finds the progress and the coins the win stored.
// node --experimental-websocket play-level-one.mjs SITE OUT [DESKTOP_SCREENSHOTS]
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, CHROMIUM } from './Browser.mjs';
import { Checks, skip } from './Checks.mjs';
import { GamePage, probeExpression } from './GamePage.mjs';
import { serve } from '../../../frontends/web/tools/serve.mjs';

// The share of pixels that may differ from the desktop's picture of the same screen: the fonts
// are rasterised by another library, and the page's canvas smooths scaled sprites differently.
const MAX_DIFFERENT_SHARE = 0.08;
// A pixel differs when one of its channels is off by more than this.
const CHANNEL_TOLERANCE = 48;

const [site, out, desktopShots] = process.argv.slice(2);
if (!CHROMIUM) skip('no Chromium here (scripts/install-deps installs it): the browser tests did not run');
mkdirSync(out, { recursive: true });

const server = await serve(site, 0);
// The desktop tour's A/B group, so that the menu shows the same buttons.
const address = `http://127.0.0.1:${server.address().port}/?set=abTestId=remove_base&set=abVariantId=no`;
const browser = await Browser.launch();
const page = new GamePage(browser);
const checks = new Checks();
const check = checks.check.bind(checks);

// How much of the page's picture differs from the desktop's, both decoded by the browser.
async function compare(name, png) {
  writeFileSync(join(out, `${name}.png`), png);
  const desktop = desktopShots && join(desktopShots, `${name}.png`);
  if (!desktop || !existsSync(desktop)) {
    console.log(`note: no desktop picture ${desktop || name} to compare with`);
    return;
  }
  const share = await browser.evaluate(`(async () => {
    const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [a, b] = await Promise.all([load(${JSON.stringify(png.toString('base64'))}),
                                      load(${JSON.stringify(readFileSync(desktop).toString('base64'))})]);
    const w = a.width, h = a.height;
    const pixels = (img) => { const c = new OffscreenCanvas(w, h); const x = c.getContext('2d');
                              x.drawImage(img, 0, 0, w, h); return x.getImageData(0, 0, w, h).data; };
    const p = pixels(a), q = pixels(b);
    let differ = 0;
    for (let i = 0; i < p.length; i += 4)
      if (Math.abs(p[i] - q[i]) > ${CHANNEL_TOLERANCE} || Math.abs(p[i + 1] - q[i + 1]) > ${CHANNEL_TOLERANCE} ||
          Math.abs(p[i + 2] - q[i + 2]) > ${CHANNEL_TOLERANCE}) differ++;
    return differ / (w * h);
  })()`);
  check(share <= MAX_DIFFERENT_SHARE,
        `${name}: ${(share * 100).toFixed(1)}% of pixels differ from the desktop's (at most ${MAX_DIFFERENT_SHARE * 100}%)`);
}

try {
  await browser.navigate(address);
  await page.firstFrame();
  check(!(await browser.evaluate('CrossroadsPage.error')), 'the game started');
  // A fresh game goes straight into level 1; once it shows, the canvas holds a picture.
  await browser.waitFor(`${probeExpression()}.level === 1`, 30, 'level 1');
  await new Promise((r) => setTimeout(r, 500));
  const colours = await page.sampledColours();
  check(colours > 64, `the level is drawn (${colours} colours sampled)`);

  const shotChoice = await page.playToWin();
  check(shotChoice, 'a choice panel was shown and answered by touch');
  await new Promise((r) => setTimeout(r, 1500));
  await compare('win', await browser.screenshot());
  const won = await page.probe();
  console.log(`after the win: level ${won.level}, ${won.coins} coins`);
  check(won.level === 2, 'the win moved the progress on to level 2');

  // What the win stored has reached IndexedDB once a copy that began after it has finished.
  const stored = await browser.evaluate('CrossroadsPage.stored');
  await browser.waitFor(`CrossroadsPage.stored > ${stored} || !CrossroadsPage.storing`, 10, 'the copy to IndexedDB');
  await browser.waitFor('!CrossroadsPage.storing', 10, 'the copy to IndexedDB');

  await browser.reload();
  await page.firstFrame('the first frame after the reload');
  await browser.waitFor(`${probeExpression()}.level !== null`, 30, 'the level after the reload');
  const again = await page.probe();
  console.log(`after the reload: level ${again.level}, ${again.coins} coins`);
  check(again.level === won.level && again.coins === won.coins, 'the reload finds the progress and the coins kept');
  // A returning player starts on the menu, over the level the progress has reached.
  await browser.waitFor(`${probeExpression('MenuView.playBtn')}.at`, 30, 'the menu');
  await new Promise((r) => setTimeout(r, 1500));
  await compare('menu', await browser.screenshot());
  await page.tapTarget('MenuView.playBtn');
  await browser.waitFor(`${probeExpression()}.right`, 30, 'level 2\'s choice panel');
  await new Promise((r) => setTimeout(r, 1000));
  await compare('choice', await browser.screenshot());

  // A landscape window at twice the pixel density: the portrait picture keeps its shape, centred
  // between black bars, drawn at the screen's real pixels.
  await browser.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 600, deviceScaleFactor: 2, mobile: true });
  await browser.waitFor(`(() => { const c = document.getElementById('game'); return c.width === 2000 && c.height === 1200; })()`, 10, 'the canvas at the new size');
  await new Promise((r) => setTimeout(r, 500));
  const box = await browser.evaluate(`(() => {
    const c = document.getElementById('game'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const dark = (x, y) => { const i = 4 * (y * c.width + x); return d[i] + d[i + 1] + d[i + 2] < 12; };
    let left = 0; while (left < c.width && dark(left, 600)) left++;
    let right = c.width - 1; while (right > 0 && dark(right, 600)) right--;
    return { left, right, width: c.width }; })()`);
  const shown = box.right - box.left + 1, expected = Math.round(1200 * 1080 / 1920);
  check(Math.abs(shown - expected) <= 4 && Math.abs(box.left - (box.width - box.right - 1)) <= 4,
        `letterboxed: ${shown} of 2000 pixels wide from ${box.left} (a 9:16 picture, centred, is ${expected})`);
} catch (e) {
  check(false, e.message);
  try { writeFileSync(join(out, 'failure.png'), await browser.screenshot()); } catch { /* no page */ }
} finally {
  await browser.close();
  server.close();
}
checks.exit();
