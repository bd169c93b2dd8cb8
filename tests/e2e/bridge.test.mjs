// The automation bridge: window.carchain.state() and window.carchain.run(command).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, openGame, state, run } from "./helpers.mjs";

let browser, context, page;
before(async () => {
  browser = await launch();
  ({ context, page } = await openGame(browser));
});
after(async () => {
  await context?.close();
  await browser?.close();
});

test("state() gives the game's state as an object", async () => {
  const s = await state(page);
  assert.equal(typeof s.frame, "number");
  assert.equal(typeof s.time, "number");
  assert.ok(Array.isArray(s.log));
  assert.deepEqual(Object.keys(s.pointer).sort(), ["held", "moves", "position", "presses", "releases"]);
});

test("run() settles once the command's game time has passed", async () => {
  const framesTaken = await page.evaluate(async () => {
    const before = window.carchain.state().frame;
    await window.carchain.run({ frames: 3 });
    return window.carchain.state().frame - before;
  });
  assert.ok(framesTaken >= 3, `${framesTaken} frames passed`);

  const timeTaken = await page.evaluate(async () => {
    const before = window.carchain.state().time;
    await window.carchain.run('{"wait": 0.25}');
    return window.carchain.state().time - before;
  });
  assert.ok(timeTaken >= 0.25, `${timeTaken} s of game time passed`);
});

test("commands queued together run one after another, in order", async () => {
  const result = await page.evaluate(async () => {
    const order = [];
    const commands = [
      { pointer: { down: [30, 40] } },
      { frames: 2 },
      { pointer: { move: [90, 120] } },
      { frames: 1 },
      { pointer: { up: true } },
    ];
    await Promise.all(commands.map((c, i) => window.carchain.run(c).then(() => order.push(i))));
    return { order, pointer: window.carchain.state().pointer };
  });
  assert.deepEqual(result.order, [0, 1, 2, 3, 4]);
  assert.equal(result.pointer.held, false);
  assert.deepEqual(result.pointer.position, [90, 120]);
});

test("a bad command is rejected with its reason and the next one still runs", async () => {
  const cases = [
    { command: "not json", reason: /malformed command/ },
    { command: [1, 2], reason: /malformed command/ },
    { command: { bogus: 1 }, reason: /unknown command/ },
    { command: { pointer: {} }, reason: /pointer needs/ },
    { command: { set: { volume: 1.5 } }, reason: /"volume" needs an integer or a string/ },
    { command: { set: { coinCount: 2 ** 40 } }, reason: /"coinCount" needs an integer or a string/ },
  ];
  for (const { command, reason } of cases) {
    const error = await page.evaluate(
      (c) => window.carchain.run(c).then(() => null, (e) => e.message),
      command,
    );
    assert.match(error ?? "(resolved)", reason, JSON.stringify(command));
  }
  await run(page, { frames: 1 });
});
