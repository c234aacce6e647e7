// The web build in headless Chromium, driven like a phone (touch, landscape
// 844x390 CSS pixels, device pixel ratio 2): menu drawn, Play, take-off with
// the touch throttle, steering with the touch stick and by tilting, pause,
// stored choices after a reload, sound, the rotate screen, offline play; and
// a desktop browser with keyboard and mouse.
//
// Reads the game through the page's test hooks (window.volantTest). Every
// step that fails lifts every finger (a finger left down makes the browser
// drop later touches) and prints the game's last states and the controls on
// screen. Prints "N passed, N failed" last; figures go to the JSON file named
// by VOLANT_WEB_FIGURES.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {chromium} = require('playwright-core');
const {serve} = require('./static_server');
const {decodePng} = require('./png');

const SITE = process.env.VOLANT_SITE || path.join(__dirname, '../../build/web/site');
const FIGURES = process.env.VOLANT_WEB_FIGURES || '';
const PHONE = {width: 844, height: 390};
const TAP_MS = 120;  // shorter taps can fall between two frames' polls

function chromiumBinary() {
  // Debian's `chromium` on the PATH is a wrapper script that automation
  // cannot drive; the browser itself is in its library folder.
  for (const p of [process.env.VOLANT_CHROMIUM, '/usr/lib/chromium/chromium'])
    if (p && fs.existsSync(p)) return p;
  throw new Error('no Chromium: install Debian\'s chromium package (tools/install-deps.sh)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Phone {
  constructor(page) {
    this.page = page;
    this.fingers = new Map();  // id -> {x, y}
    this.history = [];         // the last states read, for failure reports
  }
  async cdp() {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    return this.session;
  }
  // Sends the fingers in `fingers` (default: every finger down) as `type`.
  async send(type, fingers = this.fingers) {
    const touchPoints = [...fingers].map(([id, p]) => ({x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1}));
    await (await this.cdp()).send('Input.dispatchTouchEvent', {type, touchPoints});
  }
  async down(id, x, y) {
    this.fingers.set(id, {x, y});
    await this.send('touchStart');
  }
  async move(id, x, y) {
    this.fingers.set(id, {x, y});
    await this.send('touchMove');
  }
  // Chromium lifts the fingers a touch end lists (every finger when it
  // lists none) and keeps the others down; a move that leaves a finger out
  // lifts nothing. So one finger is lifted by a touch end of its own.
  async up(id) {
    const p = this.fingers.get(id);
    if (!p) return;
    this.fingers.delete(id);
    await this.send('touchEnd', new Map([[id, p]]));
  }
  async liftAll() {
    if (!this.fingers.size) return;
    this.fingers.clear();
    try {
      await this.send('touchEnd');
    } catch (e) { /* the page may be gone */ }
  }
  async tap(x, y) {
    await this.down(9, x, y);
    await sleep(TAP_MS);
    await this.up(9);
  }
  async state() {
    const s = await this.page.evaluate(() => volantTest.state());
    this.history.push(JSON.stringify(s));
    if (this.history.length > 40) this.history.shift();
    return s;
  }
  async controls() { return this.page.evaluate(() => volantTest.controls()); }
  async pose(name) { return this.page.evaluate((n) => volantTest.pose(n), name); }
  // The plane's bank and height with the game state, kept for the failure
  // report: a steering check that fails tells input faults from flight ones.
  async bank() {
    const [pose, s] = await this.page.evaluate(() => [volantTest.pose('Plane'), volantTest.state()]);
    const b = bankDegrees(pose);
    this.history.push(JSON.stringify({bank: Number(b.toFixed(1)), height: Number(pose.position[1].toFixed(1)), ...s}));
    if (this.history.length > 40) this.history.shift();
    return b;
  }
  async pref(key, fallback) { return this.page.evaluate(([k, f]) => volantTest.pref(k, f), [key, fallback]); }
  // Waits until `fn` gives a truthy value; fails with `what` after `ms`.
  async until(what, fn, ms = 15000, every = 100) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
      last = await fn();
      if (last) return last;
      if (Date.now() > end) throw new Error(`timed out: ${what}`);
      await sleep(every);
    }
  }
  // A control a tap reaches now, by name.
  async control(name, ms = 15000) {
    return this.until(`${name} on screen and tappable`, async () => {
      const c = (await this.controls()).find((k) => k.name === name);
      return c && c.interactable && c.reached ? c : null;
    }, ms);
  }
  async tapControl(name, ms) {
    const c = await this.control(name, ms);
    await this.tap(c.x, c.y);
    return c;
  }
  // Waits `seconds` of game time (the page may run slower than real time).
  async gameSeconds(seconds, ms = 30000) {
    const start = (await this.state()).gameTime;
    await this.until(`${seconds} s of game time`, async () => (await this.state()).gameTime >= start + seconds, ms);
  }
}

// Bank: the plane's right wing below the horizon reads positive.
function bankDegrees(pose) { return Math.asin(Math.max(-1, Math.min(1, -pose.right[1]))) * 180 / Math.PI; }

// Pixels of the scene's meshes in the middle of the menu, where the
// showroom plane stands: much darker than the sky or sea of their row
// (texts and panels are lighter), counted as a share of that area.
function showroomShare(png) {
  const {width, height, rgba} = decodePng(png);
  const x0 = Math.floor(width * 0.35), x1 = Math.floor(width * 0.65);
  const y0 = Math.floor(height * 0.42), y1 = Math.floor(height * 0.72);
  let dark = 0, total = 0;
  for (let y = y0; y < y1; y++) {
    const row = [];
    for (let x = 0; x < width; x += 4) {
      const o = (y * width + x) * 4;
      row.push(0.3 * rgba[o] + 0.59 * rgba[o + 1] + 0.11 * rgba[o + 2]);
    }
    row.sort((a, b) => a - b);
    const background = row[Math.floor(row.length / 2)];
    for (let x = x0; x < x1; x++) {
      const o = (y * width + x) * 4;
      const lum = 0.3 * rgba[o] + 0.59 * rgba[o + 1] + 0.11 * rgba[o + 2];
      if (lum < background - 35) dark++;
      total++;
    }
  }
  return dark / total;
}

function distinctColours(png) {
  const {rgba} = decodePng(png);
  const seen = new Set();
  for (let i = 0; i < rgba.length; i += 4 * 7) seen.add((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
  return seen.size;
}

async function launch() {
  return chromium.launch({
    executablePath: chromiumBinary(),
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required'],
  });
}

async function phoneContext(browser) {
  const context = await browser.newContext({viewport: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  // The iOS motion permission, which only a tap may ask for: counted, with
  // the event that asked.
  await context.addInitScript(() => {
    window.__permissionAsks = [];
    window.DeviceOrientationEvent = window.DeviceOrientationEvent || function () {};
    DeviceOrientationEvent.requestPermission = () => {
      window.__permissionAsks.push(window.event ? window.event.type : 'none');
      return Promise.resolve('granted');
    };
  });
  return context;
}

async function waitForGame(page, url) {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.volantTest && volantTest.ready() && volantTest.state().frame > 2, null,
                             {timeout: 60000});
  // Navigation start to the first frames drawn, by the page's own clock.
  const firstFrameMs = await page.evaluate(() => performance.now());
  return {firstFrameMs, wallMs: Date.now() - started};
}

function orient(page, beta, gamma) {
  return page.evaluate(([b, g]) => {
    const e = new Event('deviceorientation');
    Object.assign(e, {alpha: 0, beta: b, gamma: g, absolute: false});
    window.dispatchEvent(e);
  }, [beta, gamma]);
}

async function main() {
  const results = [];
  const figures = {};
  const sizes = {};
  for (const f of ['volant.wasm', 'volant.js', 'volant.data', 'index.html']) {
    const data = fs.readFileSync(path.join(SITE, f));
    sizes[f] = {bytes: data.length, gzipped: zlib.gzipSync(data, {level: 9}).length};
  }
  figures.download = sizes;

  const server = await serve(SITE);
  const browser = await launch();
  let phone = null, page = null, context = null, skipRest = false;
  async function step(name, fn) {
    if (skipRest) {
      results.push({name, ok: false, why: 'not run: an earlier step failed'});
      console.log(`SKIP ${name}`);
      return;
    }
    const t = Date.now();
    try {
      await fn();
      results.push({name, ok: true});
      console.log(`ok   ${name} (${((Date.now() - t) / 1000).toFixed(1)} s)`);
    } catch (e) {
      results.push({name, ok: false, why: e.message});
      console.log(`FAIL ${name}: ${e.message}`);
      if (phone) {
        await phone.liftAll();
        try {
          await phone.state();
          console.log('  last states:\n    ' + phone.history.join('\n    '));
          console.log('  controls on screen: ' + JSON.stringify(await phone.controls()));
        } catch (e2) {
          console.log('  (no state: ' + e2.message + ')');
        }
      }
      skipRest = true;
    }
  }

  context = await phoneContext(browser);
  page = await context.newPage();
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  phone = new Phone(page);
  let chosenPlane = 0, level = 0;

  await step('loads the page and draws the menu with the showroom plane', async () => {
    const t = await waitForGame(page, server.url);
    figures.firstFrameMs = Math.round(t.firstFrameMs);
    await phone.control('PlayButton', 30000);
    const shot = await page.screenshot();
    fs.mkdirSync(path.dirname(FIGURES || '/tmp/x'), {recursive: true});
    if (FIGURES) fs.writeFileSync(FIGURES.replace(/\.json$/, '') + '-menu.png', shot);
    const share = showroomShare(shot), colours = distinctColours(shot);
    figures.menuShowroomShare = Number(share.toFixed(4));
    if (colours < 20) throw new Error(`blank canvas: ${colours} colours`);
    if (share < 0.015) throw new Error(`no showroom plane in the middle of the menu: ${(share * 100).toFixed(2)} % dark pixels`);
    const s = await phone.state();
    if (s.drawable[0] < PHONE.width) throw new Error(`drawn at ${s.drawable}, below the CSS size`);
    // The browser names itself as the renderer; the device behind it (a
    // software rasteriser here) must still choose the defaults.
    if (s.shadows) throw new Error('shadows on by default on a software rasteriser');
    figures.drawable = s.drawable;
  });

  await step('a tap picks the next plane, and a sound plays after the first touch', async () => {
    const before = await phone.pref('Plane', 0);
    await phone.tapControl('NextPlaneButton');
    chosenPlane = await phone.until('a new plane choice in the store', async () => {
      const now = await phone.pref('Plane', 0);
      return now !== before ? now + 1 : 0;
    }) - 1;
    const audio = await phone.until('the audio context running', async () => {
      const a = await page.evaluate(() => volantTest.audioState());
      return a === 'running' ? a : null;
    }, 5000);
    figures.audioAfterTouch = audio;
    const asks = await page.evaluate(() => window.__permissionAsks);
    if (asks.length !== 1 || asks[0] !== 'touchend') throw new Error(`motion permission asked ${JSON.stringify(asks)}, want once from touchend`);
  });

  await step('taps Play and the level starts', async () => {
    level = await phone.pref('level', -1);
    await phone.tapControl('PlayButton');
    await phone.until('the menu gone', async () => !(await phone.controls()).some((c) => c.name === 'PlayButton'));
    await phone.control('Throttle');
  });

  const throttleHand = 1, stickHand = 2;
  await step('takes off with the touch throttle', async () => {
    const throttle = await phone.control('Throttle');
    const start = await phone.pose('Plane');
    await phone.down(throttleHand, throttle.x, throttle.y);
    for (let i = 1; i <= 6; i++) {
      await phone.move(throttleHand, throttle.x, throttle.y - i * 20);
      await sleep(40);
    }
    await phone.until('the plane climbing 3 m', async () => {
      const p = await phone.pose('Plane');
      return p.position[1] > start.position[1] + 3;
    }, 40000, 250);
    const flightStart = await phone.state();
    await sleep(3000);
    const after = await phone.state();
    figures.flightFps = after.fps;
    figures.flightRenderMs = after.renderMs;
    figures.flightSimMs = after.simMs;
    figures.flightGameSecondsPerSecond = Number(((after.gameTime - flightStart.gameTime) / 3).toFixed(2));
  });

  // Pushes `hand` sideways on the stick until the bank turned 12 degrees the
  // pushed way (or 3 s of game time), then centres it and waits for level
  // wings, so the plane never rolls into the sea.
  async function bankWith(push, release, sign) {
    const start = await phone.bank();
    await push();
    try {
      await phone.until(`a bank of 12 degrees ${sign > 0 ? 'right' : 'left'} from ${start.toFixed(1)}`,
                        async () => sign * ((await phone.bank()) - start) > 12, 20000, 50);
    } finally {
      await release();
    }
    await phone.until('the wings level again', async () => Math.abs(await phone.bank()) < 20, 20000, 100);
  }

  await step('steers with the touch stick: the bank follows the push', async () => {
    const stick = await phone.control('RollPitchStick');
    for (const sign of [1, -1]) {
      await bankWith(async () => {
        await phone.down(stickHand, stick.x, stick.y);
        for (let i = 1; i <= 4; i++) {
          await phone.move(stickHand, stick.x + sign * i * 12, stick.y);
          await sleep(30);
        }
      }, () => phone.up(stickHand), sign);
      // The lifted finger is gone from the game and the stick reads no push;
      // the throttle finger is still down.
      await phone.until('the stick finger lifted and the stick centred', async () => {
        const s = await phone.state();
        return s.touches === 1 && s.axes[0] === 0 && s.axes[1] === 0;
      }, 5000);
    }
  });

  await step('pauses by tapping the pause control', async () => {
    await phone.up(throttleHand);
    await phone.tapControl('PauseButton');
    await phone.until('the game paused', async () => (await phone.state()).timeScale === 0, 5000);
    await phone.control('ResumeButton');
  });

  await step('a reload finds the stored plane choice and level', async () => {
    await phone.until('the store written to IndexedDB', async () => !(await page.evaluate(() => volantTest.syncing())), 10000);
    const before = await page.evaluate(() => volantTest.prefs());
    await page.reload();
    await page.waitForFunction(() => window.volantTest && volantTest.ready() && volantTest.state().frame > 2, null, {timeout: 60000});
    const plane = await phone.pref('Plane', -1), storedLevel = await phone.pref('level', -1);
    if (plane !== chosenPlane) throw new Error(`plane ${plane} after the reload, ${chosenPlane} chosen`);
    if (storedLevel !== level) throw new Error(`level ${storedLevel} after the reload, ${level} before`);
    // Everything else the game stored comes back as well.
    const after = await page.evaluate(() => volantTest.prefs());
    if (JSON.stringify(after) !== JSON.stringify(before))
      throw new Error(`store after the reload ${JSON.stringify(after)}, before ${JSON.stringify(before)}`);
    await phone.control('PlayButton', 30000);
  });

  await step('in tilt mode the bank follows the phone\'s tilt', async () => {
    // Held like a steering wheel in landscape (screen turned 90 degrees:
    // the top of the phone on the left), tipped back 30 degrees.
    await page.evaluate(() => {
      Object.defineProperty(screen, 'orientation', {value: {angle: 90, type: 'landscape-primary'}, configurable: true});
    });
    const neutral = () => orient(page, 0, -60);
    await neutral();
    await phone.tapControl('ControlsButton');
    await phone.tapControl('Tilt');
    await phone.until('tilt stored as the choice', async () => (await phone.pref('FlightControls_TiltEnabled', 0)) === 1, 5000);
    await phone.tapControl('DoneButton');
    await phone.tapControl('PlayButton');
    await phone.until('the menu gone', async () => !(await phone.controls()).some((c) => c.name === 'PlayButton'));
    const throttle = await phone.control('Throttle');
    // Keep the phone still through the calibration after the start.
    const keepStill = setInterval(() => neutral().catch(() => {}), 100);
    try {
      await phone.down(throttleHand, throttle.x, throttle.y);
      for (let i = 1; i <= 6; i++) {
        await phone.move(throttleHand, throttle.x, throttle.y - i * 20);
        await sleep(40);
      }
      const start = await phone.pose('Plane');
      await phone.until('the plane climbing 3 m', async () => (await phone.pose('Plane')).position[1] > start.position[1] + 3,
                        40000, 250);
      await phone.gameSeconds(4);
    } finally {
      clearInterval(keepStill);
    }
    const s = await phone.state();
    if (!s.tilt) throw new Error('the game never received the orientation');
    for (const sign of [1, -1]) {
      let timer = null;
      await bankWith(async () => {
        // A wheel turn to the right raises the phone's top (beta grows).
        timer = setInterval(() => orient(page, sign * 20, -60).catch(() => {}), 100);
      }, async () => {
        clearInterval(timer);
        await neutral();
      }, sign);
    }
  });

  await step('shows the rotate screen in portrait and plays on in landscape', async () => {
    await phone.liftAll();
    await page.setViewportSize({width: PHONE.height, height: PHONE.width});
    await phone.until('the rotate screen shown and the game without focus', async () => {
      const shown = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
      return shown && !(await phone.state()).focus;
    }, 5000);
    await page.setViewportSize(PHONE);
    await phone.until('the rotate screen gone and the focus back', async () => {
      const shown = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
      return !shown && (await phone.state()).focus;
    }, 5000);
  });

  await step('works offline on a second load', async () => {
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, {timeout: 20000})
        .catch(async () => {
          await page.reload();  // the first load installs the worker; the next is controlled by it
          await page.waitForFunction(() => navigator.serviceWorker.controller, null, {timeout: 20000});
        });
    await context.setOffline(true);
    server.setOffline(true);
    try {
      await page.reload();
      await page.waitForFunction(() => window.volantTest && volantTest.ready() && volantTest.state().frame > 30, null,
                                 {timeout: 60000});
      await phone.control('PlayButton', 30000);
    } finally {
      server.setOffline(false);
      await context.setOffline(false);
    }
    // The browser checks for a newer worker script on a load and keeps the
    // installed one when that fails; any other file asked for is one the
    // offline copy lacks.
    const missing = server.offlineRequests.filter((name) => name !== '/sw.js');
    if (missing.length) throw new Error(`the offline copy lacks ${missing}`);
  });

  figures.jsHeapBytes = await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : null)).catch(() => null);
  figures.wasmMemoryBytes = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : null)).catch(() => null);
  await context.close();

  // A desktop browser: no touch, keyboard and mouse.
  skipRest = false;
  phone = null;
  const desk = await browser.newContext({viewport: {width: 1280, height: 720}});
  const dpage = await desk.newPage();
  await step('on a desktop browser: mouse click on Play, take-off and a right bank from the keyboard', async () => {
    await waitForGame(dpage, server.url);
    const d = new Phone(dpage);
    const play = await d.control('PlayButton', 30000);
    if ((await d.controls()).some((c) => c.name === 'Throttle' && c.reached)) throw new Error('touch controls on a desktop');
    await dpage.mouse.click(play.x, play.y, {delay: TAP_MS});
    await d.until('the menu gone', async () => !(await d.controls()).some((c) => c.name === 'PlayButton'));
    const start = await d.pose('Plane');
    await dpage.keyboard.down('ShiftLeft');
    try {
      await d.until('the plane climbing 3 m', async () => (await d.pose('Plane')).position[1] > start.position[1] + 3,
                    40000, 250);
      const b0 = bankDegrees(await d.pose('Plane'));
      await dpage.keyboard.down('ArrowRight');
      try {
        await d.until('a right bank', async () => bankDegrees(await d.pose('Plane')) > b0 + 12, 20000, 50);
      } finally {
        await dpage.keyboard.up('ArrowRight');
      }
    } finally {
      await dpage.keyboard.up('ShiftLeft');
    }
  });
  await desk.close();
  await browser.close();
  await server.close();

  if (FIGURES) fs.writeFileSync(FIGURES, JSON.stringify(figures, null, 2) + '\n');
  console.log('figures: ' + JSON.stringify(figures));
  const passed = results.filter((r) => r.ok).length, failed = results.length - passed;
  console.log(`browser: ${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

if (require.main === module) {
  main().then((code) => process.exit(code), (e) => {
    console.log('browser test stopped: ' + (e && e.stack || e));
    process.exit(1);
  });
}

module.exports = {Phone, launch, phoneContext, waitForGame, PHONE};
