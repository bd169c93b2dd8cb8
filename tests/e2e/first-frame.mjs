// Time from navigation to the game's first drawn frame, on a phone at three device pixels per CSS pixel and
// at one, each the median of three fresh page loads (a new browser each: no cache, no service worker). Fails
// when the 3x median is over its target of 1000 ms. Run it with scripts/measure-first-frame.sh.
//
// Each load gets a browser of its own: in a shared one, the GPU process is still drawing the frames the
// previous page queued (seconds of software WebGL at 3x) and the next page's first frame waits behind them.
import { launch, GAME_URL, PHONE, PHONE_1X } from "./helpers.mjs";

const TARGET_MS = 1000;
const RUNS = 3;

async function firstFrame(contextOptions) {
  const browser = await launch();
  try {
    const page = await (await browser.newContext(contextOptions)).newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(GAME_URL);
    await page.waitForFunction(() => window.carchain?.firstFrameAt != null, null, { timeout: 30000 });
    const ms = await page.evaluate(() => window.carchain.firstFrameAt);
    if (errors.length) throw new Error("the page failed: " + errors.join("; "));
    return ms;
  } finally {
    await browser.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

let failed = false;
for (const [name, options, target] of [
  ["3x", PHONE, TARGET_MS],
  ["1x", PHONE_1X, null],
]) {
  const runs = [];
  for (let i = 0; i < RUNS; ++i) runs.push(await firstFrame(options));
  const m = median(runs);
  const verdict = target == null ? "" : m <= target ? ` (target ${target} ms: met)` : ` (target ${target} ms: MISSED)`;
  console.log(`first frame at ${name}: median ${m.toFixed(0)} ms of ${runs.map((r) => r.toFixed(0)).join(", ")}${verdict}`);
  if (target != null && m > target) failed = true;
}
console.log(`measured at ${GAME_URL}`);
process.exit(failed ? 1 : 0);
