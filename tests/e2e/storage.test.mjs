// Settings kept in the browser between visits, and play without storage where the browser refuses it.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { PHONE_1X, launch, openGame, waitForGame, state, run } from "./helpers.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const storedItems = (page) =>
  page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));

test("progress survives a reload, with ints and strings kept apart", { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, { contextOptions: PHONE_1X });
  await run(page, { set: { coinCount: 77, AiName: "Mia", levelNumber: "7" } });
  const stored = await storedItems(page);
  assert.equal(stored["carchain:coinCount"], "77");
  assert.equal(stored["carchain:AiName"], '"Mia"');
  assert.equal(stored["carchain:levelNumber"], '"7"');
  await page.reload();
  await waitForGame(page);
  const s = await state(page);
  assert.equal(s.settings.coinCount, 77);
  assert.equal(s.settings.AiName, "Mia");
  assert.equal(s.settings.levelNumber, "7");
  assert.equal(s.storage.persistent, true);
  assert.ok(await page.isHidden("#notice"));
  await context.close();
});

test("a broken stored value is reported and left as it was, the others load", { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, { contextOptions: PHONE_1X });
  // The level scene writes its keys (coinCount among them) on its first frame: let that pass first, or a
  // slow start overwrites the value put in storage below.
  await run(page, { frames: 10 });
  await page.evaluate(() => {
    localStorage.setItem("carchain:lastSeen", "{oops");
    localStorage.setItem("carchain:coinCount", "12");
    localStorage.setItem("elsewhere", "x");
  });
  await page.reload();
  await waitForGame(page);
  const s = await state(page);
  assert.equal(s.settings.coinCount, 12);
  assert.ok(!("lastSeen" in s.settings), "the broken value is not loaded");
  assert.equal(s.log.filter((line) => line.includes('"carchain:lastSeen"')).length, 1, s.log.join("\n"));
  assert.equal((await storedItems(page))["carchain:lastSeen"], "{oops");
  await context.close();
});

// Ways browsers refuse storage: private modes that throw on any use, and storage that is full or read-only.
const REFUSALS = [
  {
    name: "localStorage itself throws",
    script: () =>
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("The operation is insecure.", "SecurityError");
        },
      }),
    saved: 0, // nothing can be read: the game's own start
  },
  {
    // A full storage: what was saved before still reads, and shows.
    name: "every write throws",
    script: () => {
      localStorage.setItem("carchain:coinCount", "250");
      Storage.prototype.setItem = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    },
    saved: 250,
  },
];

for (const refusal of REFUSALS) {
  test(`where ${refusal.name}, the game plays on in memory and says once that progress is not kept`, { timeout: 60000 }, async () => {
    const { context, page, errors } = await openGame(browser, {
      contextOptions: PHONE_1X,
      beforeLoad: (p) => p.addInitScript(refusal.script),
    });
    // The notice fades after a few seconds, which a slow start may already have used up: its text stays.
    await page.waitForFunction(() => /progress will not be kept/.test(document.getElementById("notice").textContent));
    assert.equal((await state(page)).settings.coinCount, refusal.saved);

    await run(page, { set: { coinCount: 3 } });
    // A string key the game never writes itself (the opponent search rewrites AiName whenever it ends).
    await run(page, { set: { coinCount: 4, note: "Mia" } });
    await run(page, { frames: 3 });
    const s = await state(page);
    assert.equal(s.settings.coinCount, 4);
    assert.equal(s.settings.note, "Mia");
    assert.equal(s.storage.persistent, false);
    assert.equal(s.log.filter((line) => line.includes("progress will not be kept")).length, 1, s.log.join("\n"));
    assert.deepEqual(errors, []);
    await context.close();
  });
}
