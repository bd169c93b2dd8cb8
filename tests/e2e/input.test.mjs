// Touches and the mouse reach the game as its one pointer, in screen pixels; the first touch turns the sound on.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { GAME_URL, PHONE, launch, openGame, state, run, touchSession, decodePng, assertColourNear } from "./helpers.mjs";

const CLEAR = [28, 43, 59];
const MARK = [255, 204, 51]; // the square the placeholder draws under a held pointer

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const pointerOf = async (page) => (await state(page)).pointer;

test("a touch drag reaches the game's pointer in screen pixels", { timeout: 60000 }, async () => {
  const { context, page, errors } = await openGame(browser);
  const touch = await touchSession(page);
  await touch.start([{ id: 1, x: 100, y: 200 }]);
  await touch.move([{ id: 1, x: 150, y: 300 }]);
  await run(page, { frames: 2 });
  assert.deepEqual(await pointerOf(page), { held: true, position: [450, 900], presses: 1, moves: 1, releases: 0 });

  // What is drawn follows the finger: the mark under it, the empty screen away from it.
  const shot = decodePng(await page.screenshot());
  assertColourNear(shot.pixel(450, 900), MARK, 3, "under the finger");
  assertColourNear(shot.pixel(900, 300), CLEAR, 3, "away from the finger");

  for (let i = 1; i <= 4; i++) await touch.move([{ id: 1, x: 150 + 10 * i, y: 300 + 20 * i }]);
  await touch.end();
  await run(page, { frames: 1 });
  assert.deepEqual(await pointerOf(page), { held: false, position: [570, 1140], presses: 1, moves: 5, releases: 1 });
  assert.deepEqual(errors, []);
  await context.close();
});

test("only the first finger drives the pointer", { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser);
  const touch = await touchSession(page);
  await touch.start([{ id: 1, x: 50, y: 60 }]);
  await touch.start([{ id: 1, x: 50, y: 60 }, { id: 2, x: 300, y: 700 }]);
  await touch.move([{ id: 1, x: 50, y: 60 }, { id: 2, x: 320, y: 720 }]);
  await run(page, { frames: 1 });
  assert.deepEqual(await pointerOf(page), { held: true, position: [150, 180], presses: 1, moves: 0, releases: 0 });

  await touch.end([{ id: 1, x: 50, y: 60 }]); // the first finger lifts, the second stays
  await touch.move([{ id: 2, x: 340, y: 740 }]);
  await run(page, { frames: 1 });
  assert.deepEqual(await pointerOf(page), { held: false, position: [150, 180], presses: 1, moves: 0, releases: 1 });
  await touch.end();
  await context.close();
});

test("a mouse drag works as a touch does", { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, {
    contextOptions: { viewport: { width: 800, height: 600 }, deviceScaleFactor: 2, isMobile: false, hasTouch: false },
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
  const context = await browser.newContext(PHONE);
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
  await page.touchscreen.tap(195, 422);
  await running;
  await context.close();
});
