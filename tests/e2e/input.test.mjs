// Touches and the mouse reach the game as its one pointer, in screen pixels; a drag plays a chain; the first
// touch turns the sound on.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { GAME_URL, PHONE, PHONE_1X, launch, openGame, state, run, touchSession, findChain } from "./helpers.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const pointerOf = async (page) => (await state(page)).pointer;

test("a touch drag across three linked cars of one colour plays them out of the board", { timeout: 60000 }, async () => {
  const { context, page, errors } = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true });
  await run(page, { until: "idle", timeout: 20 });
  const before = await state(page);
  const chain = findChain(before.cells);
  assert.ok(chain, "the opening board has a chain of three with an exit");
  const at = (i) => ({ x: before.cells[i].screen[0], y: before.cells[i].screen[1] }); // one pixel per CSS pixel

  // Each step is held for a few frames, as a finger is, so the game sees the pointer on every cell.
  const touch = await touchSession(page);
  await touch.start([{ id: 1, ...at(chain[0]) }]);
  await run(page, { frames: 2 });
  for (const cell of chain.slice(1)) {
    const from = (await pointerOf(page)).position;
    for (const t of [0.5, 1]) {
      await touch.move([{ id: 1, x: from[0] + (at(cell).x - from[0]) * t, y: from[1] + (at(cell).y - from[1]) * t }]);
      await run(page, { frames: 2 });
    }
  }
  const held = await state(page);
  assert.deepEqual(held.selectedGrids, chain);
  assert.equal(held.pointer.held, true);

  await touch.end();
  // The chain drives off: its cars move away, then new cars fill the board again.
  await page.waitForFunction(
    (cells) => window.carchain.state().cells.some((c) => cells.includes(c.index) && c.car?.isMovingAway),
    chain,
    { timeout: 20000, polling: 50 },
  );
  await run(page, { until: "idle", timeout: 30 });
  const after = await state(page);
  assert.deepEqual(after.selectedGrids, []);
  const routed = new Set([...after.routing.firstExitCarSequence, ...after.routing.secondExitCarSequence]);
  assert.deepEqual([...routed].sort(), chain.slice().sort(), "every car of the chain was sent to an exit");
  assert.ok(after.sounds.some((s) => s.clip === "carConnectSound"), "joining the chain sounds");
  assert.ok(after.cells.every((c) => c.car !== null), "the board is full again");
  assert.equal(after.carObjects, before.carObjects);
  if (before.level) assert.equal(after.level.remainingMoves, before.level.remainingMoves - 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test("only the first finger drives the pointer, in screen pixels", { timeout: 60000 }, async () => {
  // Two screen pixels per CSS pixel, on a small screen to keep software drawing quick.
  const { context, page } = await openGame(browser, {
    contextOptions: { viewport: { width: 360, height: 400 }, deviceScaleFactor: 2 },
  });
  const touch = await touchSession(page);
  await touch.start([{ id: 1, x: 50, y: 60 }]);
  await touch.start([{ id: 1, x: 50, y: 60 }, { id: 2, x: 300, y: 350 }]);
  await touch.move([{ id: 1, x: 50, y: 60 }, { id: 2, x: 320, y: 330 }]);
  await run(page, { frames: 1 });
  assert.deepEqual(await pointerOf(page), { held: true, position: [100, 120], presses: 1, moves: 0, releases: 0 });

  await touch.end([{ id: 1, x: 50, y: 60 }]); // the first finger lifts, the second stays
  await touch.move([{ id: 2, x: 340, y: 300 }]);
  await run(page, { frames: 1 });
  assert.deepEqual(await pointerOf(page), { held: false, position: [100, 120], presses: 1, moves: 0, releases: 1 });
  await touch.end();
  await context.close();
});

test("a mouse drag works as a touch does", { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, {
    contextOptions: { viewport: { width: 400, height: 300 }, deviceScaleFactor: 2, isMobile: false, hasTouch: false },
  });
  await page.mouse.move(100, 100);
  await page.mouse.down();
  await page.mouse.move(200, 150, { steps: 4 });
  await run(page, { frames: 1 });
  assert.deepEqual(await pointerOf(page), { held: true, position: [400, 300], presses: 1, moves: 4, releases: 0 });
  await page.mouse.up();
  await run(page, { frames: 1 });
  assert.equal((await pointerOf(page)).releases, 1);
  await context.close();
});

// Chromium without a screen lets sound start at once, so the test puts back the rule phones apply: a context
// is held suspended, and resume() works only during a user gesture (a tap's touchend, not its touchstart). It
// watches through console messages only: every page.evaluate counts as a user gesture for chromium.
test("the first tap turns the sound on", { timeout: 60000 }, async () => {
  const context = await browser.newContext(PHONE_1X);
  const page = await context.newPage();
  await page.addInitScript(() => {
    const Base = window.AudioContext;
    window.AudioContext = function (options) {
      const context = new Base(options);
      const resume = context.resume.bind(context);
      context.resume = () => (navigator.userActivation.isActive ? resume() : Promise.resolve());
      context.suspend().then(() => {
        console.log("test-audio held");
        context.addEventListener("statechange", () => console.log("test-audio " + context.state));
      });
      return context;
    };
    window.AudioContext.prototype = Base.prototype;
  });
  const audio = (text) => page.waitForEvent("console", { predicate: (m) => m.text() === "test-audio " + text, timeout: 20000 });
  const held = audio("held");
  await page.goto(GAME_URL);
  await held;
  const running = audio("running");
  await page.touchscreen.tap(PHONE.viewport.width / 2, 60);
  await running;
  await context.close();
});
