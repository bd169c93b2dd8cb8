// The page going away pauses the game: hidden mid-move, frozen by the browser, or with a finger down.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { PHONE_1X, launch, openGame, state, run, touchSession, findChain } from "./helpers.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Headless chromium never hides its page: the test gives it the visibility a phone would and tells it so.
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
// Shows the page again and returns the state after the first frame that follows.
const showAndFirstFrame = (page) =>
  page.evaluate(async () => {
    const before = window.carchain.state().frame;
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "visible" });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => false });
    document.dispatchEvent(new Event("visibilitychange"));
    for (let i = 0; i < 50; i++) {
      await new Promise(requestAnimationFrame);
      const s = window.carchain.state();
      if (s.frame !== before) return s;
    }
    return null;
  });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const soundTotal = (s) => Object.values(s.totals.sounds).reduce((a, b) => a + b, 0);
const at = (s, i) => ({ x: s.cells[i].screen[0], y: s.cells[i].screen[1] }); // one pixel per CSS pixel

// Drags through the cells, holding each step for a few frames as a finger does.
async function drag(page, touch, s, cells) {
  await touch.start([{ id: 1, ...at(s, cells[0]) }]);
  await run(page, { frames: 2 });
  for (const cell of cells.slice(1)) {
    const from = (await state(page)).pointer.position;
    for (const t of [0.5, 1]) {
      const to = at(s, cell);
      await touch.move([{ id: 1, x: from[0] + (to.x - from[0]) * t, y: from[1] + (to.y - from[1]) * t }]);
      await run(page, { frames: 2 });
    }
  }
}

test("hidden mid-move, the game stands still and silent, then the chain finishes", { timeout: 90000 }, async () => {
  const { context, page, errors } = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true });
  await run(page, { until: "idle", timeout: 20 });
  const start = await state(page);
  const chain = findChain(start.cells);
  assert.ok(chain, "the opening board has a chain of three with an exit");
  // Frames of a fixed 10 ms while the chain plays out: a software-drawn page under load can take a tenth of a
  // second a frame, and the cars' last stretch would be over before the page is hidden.
  const frameTime = 0.01;
  await run(page, { dt: frameTime });
  const touch = await touchSession(page);
  await drag(page, touch, start, chain);
  await touch.end();
  await page.waitForFunction(() => window.carchain.state().cells.some((c) => c.car?.isMovingAway), null, {
    timeout: 20000,
    polling: 20,
  });
  assert.equal((await state(page)).audioContext, "running");

  await setHidden(page, true);
  const away = await state(page);
  assert.equal(away.paused, true);
  await page.waitForFunction(() => window.carchain.state().audioContext === "suspended", null, { timeout: 2000 });
  await sleep(1500);
  const later = await state(page);
  assert.equal(later.time, away.time, "no game time passes while hidden");
  assert.equal(later.frame, away.frame);
  assert.equal(soundTotal(later), soundTotal(away), "no sound starts while hidden");
  assert.ok(later.cells.some((c) => c.car?.isMovingAway), "the chain is still on its way");

  const first = await showAndFirstFrame(page);
  assert.equal(first.paused, false);
  assert.equal(first.frame, away.frame + 1);
  assert.ok(Math.abs(first.time - away.time - frameTime) < 1e-4, `the first frame back lasted ${first.time - away.time} s`);
  await page.waitForFunction(() => window.carchain.state().audioContext === "running", null, { timeout: 2000 });
  await run(page, { until: "idle", timeout: 30 });
  const done = await state(page);
  const routed = new Set([...done.routing.firstExitCarSequence, ...done.routing.secondExitCarSequence]);
  assert.deepEqual([...routed].sort(), chain.slice().sort(), "the chain drove off");
  assert.ok(done.cells.every((c) => c.car !== null), "the board is full again");
  assert.equal(done.carObjects, start.carObjects);
  assert.equal(done.level.remainingMoves, start.level.remainingMoves - 1);
  assert.deepEqual(errors, []);
  await context.close();
});

// A drag the page was hidden in is let go as a touch cancel: two cars are no chain, so no move is spent.
// Frozen or put away (the back-forward cache) by the browser, the game pauses too. (Headless chromium neither
// freezes nor caches its page, so the test sends the events the page would get.)
test("a drag under a hidden page is cancelled; a frozen or put-away page pauses", { timeout: 90000 }, async () => {
  const { context, page, errors } = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true });
  await run(page, { until: "idle", timeout: 20 });
  const start = await state(page);
  const chain = findChain(start.cells);
  assert.ok(chain);
  const touch = await touchSession(page);
  await drag(page, touch, start, chain.slice(0, 2));
  assert.deepEqual((await state(page)).selectedGrids, chain.slice(0, 2));

  await setHidden(page, true);
  assert.equal((await state(page)).pointer.held, false, "the finger is let go");
  await setHidden(page, false);
  await touch.move([{ id: 1, ...at(start, chain[2]) }]);
  await touch.end();
  await run(page, { frames: 10 });
  const dropped = await state(page);
  assert.deepEqual(dropped.selectedGrids, []);
  assert.equal(dropped.level.remainingMoves, start.level.remainingMoves);
  assert.ok(dropped.cells.every((c) => !c.car?.isMovingAway), "nothing drives off");

  for (const [away, back, target] of [
    ["freeze", "resume", "document"],
    ["pagehide", "pageshow", "window"],
  ]) {
    const fire = (name) =>
      page.evaluate(([n, t]) => (t === "window" ? window : document).dispatchEvent(new Event(n)), [name, target]);
    await fire(away);
    const stopped = await state(page);
    assert.equal(stopped.paused, true, away);
    await sleep(500);
    assert.equal((await state(page)).time, stopped.time, away);
    await fire(back);
    await run(page, { frames: 2 });
    const moving = await state(page);
    assert.equal(moving.paused, false, back);
    assert.ok(moving.time > stopped.time, back);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// Losing the focus without being hidden (a window in front, a notification shade) pauses only when the player
// switched "Pause when not in focus" on.
test("a page without the focus pauses only when the player asked for it", { timeout: 60000 }, async () => {
  const { context, page, errors } = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true });
  await run(page, { until: "idle", timeout: 20 });
  const fire = (name) => page.evaluate((n) => window.dispatchEvent(new Event(n)), name);
  await fire("blur");
  await run(page, { frames: 2 });
  assert.equal((await state(page)).paused, false, "the switch is off at first");
  await fire("focus");

  await run(page, { set: { pauseWhenUnfocused: 1 } });
  await fire("blur");
  const stopped = await state(page);
  assert.equal(stopped.paused, true);
  await sleep(500);
  assert.equal((await state(page)).time, stopped.time, "no game time passes without the focus");
  await fire("focus");
  await run(page, { frames: 2 });
  const back = await state(page);
  assert.equal(back.paused, false);
  assert.ok(back.time > stopped.time);
  assert.deepEqual(errors, []);
  await context.close();
});
