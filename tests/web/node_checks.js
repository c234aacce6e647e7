// The wasm build under node, headless: the scene check of every level and
// the self-playing demo through all six levels. Outcomes are compared, not
// trace bytes: wasm formats and computes floats slightly differently.
'use strict';
const {spawnSync} = require('child_process');
const path = require('path');

const ROOT = path.join(__dirname, '../..');
const BUILD = process.env.VOLANT_WEB_BUILD || path.join(ROOT, 'build/web/apps/volant');
const ASSETS = path.join(ROOT, 'assets');

function run(script, args) {
  // node 20 with this loader needs its own fetch switched off.
  const r = spawnSync(process.execPath, ['--no-experimental-fetch', path.join(BUILD, script), ...args],
                      {encoding: 'utf8', timeout: 600000});
  return {status: r.status, out: (r.stdout || '') + (r.stderr || '')};
}

const checks = [
  ['the scene check passes for every level', () => {
    const r = run('check_scenes_node.js', ['--assets', ASSETS]);
    const last = r.out.trim().split('\n').pop();
    if (r.status !== 0 || !/^ok: \d+ level\(s\), 0 problem\(s\)$/.test(last)) return `exit ${r.status}: ${last}`;
    return null;
  }],
  ['the autopilot passes all six levels', () => {
    const r = run('volant_node.js', ['--headless', '--autopilot', '--assets', ASSETS]);
    const lines = r.out.split('\n').filter((l) => l.startsWith('autopilot: '));
    const flights = lines.filter((l) => /^autopilot: flight \d/.test(l));
    const failed = flights.filter((l) => !/: (passed|game complete),/.test(l));
    if (r.status !== 0 || flights.length !== 6 || failed.length || lines.pop() !== 'autopilot: 6 flights, 6 passed; game complete')
      return `exit ${r.status}:\n  ${lines.concat(flights).join('\n  ')}`;
    return null;
  }],
];

function main() {
  let passed = 0, failed = 0;
  for (const [name, check] of checks) {
    const t = Date.now();
    const why = check();
    if (why) {
      failed++;
      console.log(`FAIL ${name}: ${why}`);
    } else {
      passed++;
      console.log(`ok   ${name} (${((Date.now() - t) / 1000).toFixed(1)} s)`);
    }
  }
  console.log(`wasm: ${passed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

if (require.main === module) process.exit(main());
