// The player's aids on a phone: the idle hint, the colour-marks switch and the vibration pulses.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { PHONE_1X, launch, openGame, state, run, findChain } from "./helpers.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Records every navigator.vibrate call the page makes, before the game starts.
const recordVibrations = (page) =>
  page.addInitScript(() => {
    window.__vibrations = [];
    Object.defineProperty(navigator, "vibrate", { value: (ms) => (window.__vibrations.push(ms), true) });
  });

test("after six idle seconds a playable chain is hinted, and a touch hides it", { timeout: 90000 }, async () => {
  const { context, page, errors } = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true });
  await run(page, { until: "idle", timeout: 20 });
  await run(page, { wait: 4 });
  assert.deepEqual((await state(page)).hint, [], "no hint before the player has been idle for a while");
  await run(page, { wait: 3 });
  const s = await state(page);
  assert.ok(s.hint.length >= 3, `a hint of three or more cells is shown (got ${JSON.stringify(s.hint)})`);
  const level = s.cells[s.hint[0]].car.carLevel;
  for (let i = 0; i < s.hint.length; i++) {
    assert.equal(s.cells[s.hint[i]].car.carLevel, level, "every hinted car has the same colour");
    if (i > 0) assert.ok(s.cells[s.hint[i - 1]].neighbours.includes(s.hint[i]), "hinted cells are linked in order");
  }
  assert.ok(s.hint.some((i) => s.cells[i].gridType !== "Normal"), "the hint reaches an exit");

  await run(page, { pointer: { down: [5, 400] } });
  await run(page, { frames: 2 });
  assert.deepEqual((await state(page)).hint, [], "a touch hides the hint");
  await run(page, { pointer: { up: true } });

  await run(page, { tap: "hintsButton" });
  assert.equal((await state(page)).settings.hints, 0);
  await run(page, { wait: 8 });
  assert.deepEqual((await state(page)).hint, [], "with hints off nothing is hinted");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the marks switch is stored and survives a reload", { timeout: 60000 }, async () => {
  const { context, page, errors } = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true });
  await run(page, { until: "idle", timeout: 20 });
  assert.equal((await state(page)).settings.colourMarks, 0, "marks are off at first launch");
  await run(page, { tap: "marksButton" });
  assert.equal((await state(page)).settings.colourMarks, 1);
  assert.equal(await page.evaluate(() => localStorage.getItem("carchain:colourMarks")), "1");
  await page.reload();
  await page.waitForFunction(() => window.carchain !== undefined, null, { timeout: 20000 });
  await page.evaluate(() => window.carchain.ready);
  await run(page, { until: "idle", timeout: 20 });
  assert.equal((await state(page)).settings.colourMarks, 1, "the switch is still on after a reload");
  assert.deepEqual(errors, []);
  await context.close();
});

test("with vibration on a chain pulses the phone; with it off nothing does", { timeout: 90000 }, async () => {
  const { context, page, errors } = await openGame(browser, {
    contextOptions: PHONE_1X,
    returningPlayer: true,
    beforeLoad: recordVibrations,
  });
  await run(page, { until: "idle", timeout: 20 });
  const before = await state(page);
  const chain = findChain(before.cells);
  assert.ok(chain, "the opening board has a chain");
  await run(page, { chain });
  await run(page, { until: "idle", timeout: 30 });
  const after = await state(page);
  // Two cars join (one pulse each) and the chain drives off (one more).
  assert.ok(after.haptics.pulses - before.haptics.pulses >= 3, `pulses counted: ${after.haptics.pulses}`);
  const calls = await page.evaluate(() => window.__vibrations.length);
  assert.equal(calls, after.haptics.pulses, "every counted pulse reached navigator.vibrate");

  // Vibration is a row of the settings panel, which pauses the game while it is open.
  await run(page, { tap: "settingsButton" });
  await run(page, { tap: "vibrationButton" });
  await run(page, { tap: "settingsCloseButton" });
  assert.equal((await state(page)).haptics.enabled, false);
  const off = await state(page);
  const second = findChain(off.cells);
  assert.ok(second, "the refilled board has a chain");
  await run(page, { chain: second });
  await run(page, { until: "idle", timeout: 30 });
  assert.equal((await state(page)).haptics.pulses, off.haptics.pulses, "no pulse with vibration off");
  assert.equal(await page.evaluate(() => window.__vibrations.length), calls);
  assert.deepEqual(errors, []);
  await context.close();
});
