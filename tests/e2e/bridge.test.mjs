// The automation bridge: window.carchain.state() and window.carchain.run(command).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { PHONE_1X, launch, openGame, state, run, runFails } from "./helpers.mjs";

let browser, context, page;
before(async () => {
  browser = await launch();
  ({ context, page } = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true }));
});
after(async () => {
  await context?.close();
  await browser?.close();
});

test("state() gives the game's state: time, the board, settings and the page's own parts", async () => {
  await run(page, { until: "idle", timeout: 20 });
  const s = await state(page);
  assert.equal(typeof s.frame, "number");
  assert.equal(typeof s.time, "number");
  assert.equal(s.gameState, "Running");
  assert.equal(s.canControl, true);
  assert.ok(s.cells.length > 0);
  for (const cell of s.cells) {
    assert.equal(cell.screen.length, 2);
    assert.ok(cell.screen[0] >= 0 && cell.screen[0] <= s.screen.width, `cell ${cell.index} is on the screen`);
    assert.ok(cell.screen[1] >= 0 && cell.screen[1] <= s.screen.height, `cell ${cell.index} is on the screen`);
  }
  assert.equal(s.carObjects, s.cells.filter((c) => c.car).length);
  assert.deepEqual(s.screen, { width: 390, height: 844 });
  assert.deepEqual(Object.keys(s.pointer).sort(), ["held", "moves", "position", "presses", "releases"]);
  assert.equal(s.storage.persistent, true);
  // Software WebGL draws without multisampling.
  assert.deepEqual(s.graphics, { webgl2: true, multisample: false });
  assert.ok(Array.isArray(s.log) && Array.isArray(s.sounds));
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

  await run(page, { until: "state=Running", timeout: 5 });
});

test("commands queued together run one after another, in order", async () => {
  const result = await page.evaluate(async () => {
    const order = [];
    const commands = [{ set: { step: 1 } }, { frames: 2 }, { set: { step: 2 } }, { frames: 1 }, { set: { step: 3 } }];
    await Promise.all(commands.map((c, i) => window.carchain.run(c).then(() => order.push(i))));
    return { order, step: window.carchain.state().settings.step };
  });
  assert.deepEqual(result, { order: [0, 1, 2, 3, 4], step: 3 });
});

test("a bad command is rejected with its reason and the game plays on", async () => {
  const cases = [
    { command: "not json", reason: /malformed command/ },
    { command: [1, 2], reason: /malformed command/ },
    { command: { bogus: 1 }, reason: /unknown command/ },
    { command: { frames: -2 }, reason: /"frames" needs a non-negative integer/ },
    { command: { pointer: {} }, reason: /"pointer" needs one of/ },
    { command: { set: { volume: 1.5 } }, reason: /'volume' must be an integer or a string/ },
    { command: { set: { coinCount: 2 ** 40 } }, reason: /'coinCount' must be an integer or a string/ },
    { command: { until: "sunrise" }, reason: /unknown condition 'sunrise'/ },
    // Well formed, failing as it runs.
    { command: { press: 9999 }, reason: /there is no cell 9999/ },
    { command: { tap: "noSuchButton" }, reason: /no visible control named 'noSuchButton'/ },
    { command: { until: "state=GameOver", timeout: 0.2 }, reason: /'state=GameOver' was not met within 0.2 s/ },
    // Hostile sizes: refused with the limit, in their turn, without harming the module.
    { command: `{"set": ${"[".repeat(5000)}${"]".repeat(5000)}}`, reason: /column 40: nested deeper than 32 levels/ },
    { command: `{"frames": 1, "pad": "${"x".repeat(70000)}"}`, reason: /command too long: 70024 bytes; the limit is 65536/ },
    { command: `{"frames": 1, "pad": "${"x".repeat(2000000)}"}`, reason: /command too long: 2000024 bytes/ },
    { command: { wait: 1e308 }, reason: /"wait" needs a non-negative number of seconds, at most 3600/ },
    { command: { dt: 1e-30 }, reason: /"dt" needs a frame time in seconds from 0.001 to 1/ },
    { command: { press: 2 ** 32 }, reason: /"press" needs a cell index \(an integer from 0 to 65535\)/ },
    { command: { pointer: { down: [1e300, 5] } }, reason: /from -100000 to 100000 pixels/ },
    { command: { set: { "coinCount\u0000x": "oops" } }, reason: /the key "coinCount\\u0000x" holds a control character/ },
  ];
  const coins = (await state(page)).settings.coinCount;
  for (const { command, reason } of cases) {
    const error = await runFails(page, command);
    assert.match(error ?? "(resolved)", reason, JSON.stringify(command).slice(0, 120));
  }
  assert.equal((await state(page)).settings.coinCount, coins, "a refused key never overwrites another");
  const before = (await state(page)).frame;
  await run(page, { frames: 2 });
  const s = await state(page);
  assert.ok(s.frame >= before + 2, "frames still run");
  assert.equal(s.gameState, "Running");
  assert.ok(!s.log.some((line) => line.includes("9999")), "a failed page command is answered, not logged");
});

// A page of its own: the commands it leaves queued take a frame each.
test("past the queue's bound a command is rejected at once, and the game plays on", { timeout: 60000 }, async () => {
  const own = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true });
  const result = await own.page.evaluate(async () => {
    // A wait holds the queue (two animation frames in, it has started); none of the commands behind it is
    // awaited before they are all sent.
    const waiting = window.carchain.run({ wait: 1 });
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const sent = [];
    for (let i = 0; i < 4200; ++i) sent.push(window.carchain.run({ set: { queued: i } }));
    for (const p of sent) p.catch(() => {});
    const past = await Promise.race([
      Promise.allSettled(sent.slice(4096)),
      waiting.then(() => "the refusals came only after the wait"),
    ]);
    await sent[20];
    return {
      past: typeof past === "string" ? past : past.map((o) => o.status + ": " + (o.reason?.message ?? "")),
      queued: window.carchain.state().settings.queued,
    };
  });
  assert.ok(Array.isArray(result.past), result.past);
  assert.equal(result.past.length, 4200 - 4096);
  for (const outcome of result.past)
    assert.match(outcome, /^rejected: command refused: 4096 commands .* the limit is 4096 commands or 8388608 bytes/);
  assert.ok(result.queued >= 20, "the commands taken run on");
  assert.deepEqual(own.errors, []);
  await own.context.close();
});

test("record() gives the session's input so far as a replay script", async () => {
  await run(page, { until: "idle", timeout: 20 });
  const s = await state(page);
  const [x, y] = s.cells[0].screen;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.up();
  await run(page, { frames: 2 });
  const text = await page.evaluate(() => window.carchain.record());
  assert.match(
    text,
    /^# A recorded session: \d+ frames\. Replay it with\n# carchain --headless --fresh --size 390x844 --script THIS_FILE\n/,
  );
  const commands = text
    .split("\n")
    .filter((line) => line && !line.startsWith("#"))
    .map((line) => JSON.parse(line));
  const down = commands.findIndex((c) => c.pointer?.down);
  assert.ok(down >= 0, "the press is in the script");
  assert.ok(Math.abs(commands[down].pointer.down[0] - x) < 1 && Math.abs(commands[down].pointer.down[1] - y) < 1);
  assert.ok(commands.slice(down).some((c) => c.pointer?.up), "and the release after it");
  assert.ok(commands.some((c) => c.dt > 0), "with the frame times");
  assert.ok(commands.some((c) => c.frames > 0), "and the frames between");
});
