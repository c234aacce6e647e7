// Frames per second of the browser build in flight, in headless Chromium as
// a phone (844x390 CSS pixels, device pixel ratio 2), for each cap of the
// canvas's pixel ratio given (default: 1 1.5 2), in alternating rounds.
//
//   node bench/web_fps.js [ROUNDS] [RATIO...]    (after tools/web.sh build)
//
// Each run: load, Play, full touch throttle, then the page's own frame rate
// (the F3 readout's number) sampled over 6 s of level flight.
'use strict';
const path = require('path');
module.paths.push(path.join(__dirname, '../tests/web/node_modules'));
const {serve} = require('../tests/web/static_server');
const {Phone, launch, phoneContext, waitForGame} = require('../tests/web/browser_test');

const SITE = process.env.VOLANT_SITE || path.join(__dirname, '../build/web/site');

async function flightFps(browser, url, ratio) {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const phone = new Phone(page);
  try {
    await waitForGame(page, `${url}?ratio=${ratio}`);
    await phone.tapControl('PlayButton', 30000);
    await phone.until('the menu gone', async () => !(await phone.controls()).some((c) => c.name === 'PlayButton'));
    const t = await phone.control('ThrottleStick');
    await phone.down(1, t.x, t.y);
    await phone.move(1, t.x, t.y - 120);
    await new Promise((r) => setTimeout(r, 8000));
    const samples = [];
    for (let i = 0; i < 12; i++) {
      await new Promise((r) => setTimeout(r, 500));
      samples.push((await phone.state()).fps);
    }
    const s = await phone.state();
    await phone.liftAll();
    return {ratio, drawable: s.drawable, fps: samples.reduce((a, b) => a + b, 0) / samples.length,
            renderMs: s.renderMs, simMs: s.simMs};
  } finally {
    await context.close();
  }
}

async function main() {
  const rounds = parseInt(process.argv[2] || '2', 10);
  const ratios = process.argv.slice(3).map(Number);
  if (!ratios.length) ratios.push(1, 1.5, 2);
  const server = await serve(SITE);
  const browser = await launch();
  try {
    for (let round = 1; round <= rounds; round++)
      for (const ratio of ratios) {
        const r = await flightFps(browser, server.url, ratio);
        console.log(`round ${round} ratio ${ratio}: ${r.drawable.join('x')} px, ${r.fps.toFixed(1)} fps ` +
                    `(render ${r.renderMs} ms, sim ${r.simMs} ms on the main thread)`);
      }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
