// A careless finger in the browser: for a minute of play on a phone, real touches through the page (one
// finger and two, drags along chains and across the board, flicks, taps on every control and anywhere),
// with the page's state checked against the game's rules after every gesture, and no page error.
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

// A small seeded generator, so a failing run can be told apart by its seed.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (n) => Math.floor(next() * n), pick: (list) => list[Math.floor(next() * list.length)] };
}

// The rules the page's state must keep from one look to the next; returns what broke, or null.
export function checkBooks(was, now) {
  const a = now.totals?.analytics ?? {};
  const open = (a.start ?? 0) - (a.complete ?? 0) - (a.fail ?? 0);
  // A progress reset abandons the level being played: its start gets no end.
  const resets = now.settingsPanel?.resets ?? 0;
  if (open < 0 || open > 1 + resets)
    return `analytics: ${a.start ?? 0} starts for ${a.complete ?? 0} completes, ${a.fail ?? 0} fails and ${resets} resets`;
  const goals = now.level?.carColorsRequired ?? [];
  if (goals.some((g) => g < 0)) return `a goal below 0: ${goals}`;
  if (now.level && now.level.remainingMoves < 0) return `moves below 0: ${now.level.remainingMoves}`;
  const rank = now.settings?.PlayerRank;
  if (rank !== undefined && rank < 1) return `rank ${rank}`;
  if (!was) return null;
  const wa = was.totals?.analytics ?? {};
  const sameLevel = (wa.start ?? 0) === (a.start ?? 0);
  if (sameLevel && was.level && now.level) {
    const wg = was.level.carColorsRequired ?? [];
    if (goals.some((g, i) => g > wg[i])) return `a goal went up: ${wg} to ${goals}`;
    if (now.level.remainingMoves > was.level.remainingMoves)
      return `moves went up: ${was.level.remainingMoves} to ${now.level.remainingMoves}`;
  }
  // A level that ended did so by its rules: won with every goal met, lost with no moves left.
  if ((a.complete ?? 0) > (wa.complete ?? 0) && sameLevel && goals.some((g) => g > 0))
    return `won with goals open: ${goals}`;
  if ((a.fail ?? 0) > (wa.fail ?? 0) && sameLevel && now.level?.remainingMoves > 0)
    return `lost with ${now.level.remainingMoves} moves left`;
  const coins = now.settings?.coinCount ?? 0, wasCoins = was.settings?.coinCount ?? 0;
  const bought = (now.log ?? []).some((l) => l.startsWith("Purchase: "));
  if (!bought && (coins < wasCoins || (coins - wasCoins) % 20 !== 0)) return `coins ${wasCoins} to ${coins}`;
  if (now.settings?.volume === 0 && was.settings?.volume === 0) {
    const heard = (now.sounds ?? []).filter((s) => s.time > was.time && s.volume > 0);
    if (heard.length) return `with sound off ${heard[0].clip} was heard`;
  }
  return null;
}

test("a minute of careless touches keeps the game's books", { timeout: 300000 }, async (t) => {
  const seed = Number(process.env.MONKEY_SEED ?? 25);
  const rng = generator(seed);
  const { context, page, errors } = await openGame(browser, { contextOptions: PHONE_1X, returningPlayer: true });
  const touch = await touchSession(page);
  const width = PHONE_1X.viewport.width, height = PHONE_1X.viewport.height;
  const anywhere = () => ({ x: rng.int(width), y: rng.int(height) });
  let was = await state(page);
  const start = was.time;
  const tapped = new Set();
  let gestures = 0, chains = 0;
  const wallEnd = Date.now() + 240000;
  while (was.time - start < 60 && Date.now() < wallEnd) {
    const roll = rng.int(100);
    gestures += 1;
    if (roll < 45 && was.cells?.length) {
      // A drag along a chain that can be sent off, or across neighbours; now and then flicked.
      const at = (i) => ({ x: was.cells[i].screen[0], y: was.cells[i].screen[1] });
      let route = findChain(was.cells);
      if (!route || rng.int(3) === 0) {
        route = [rng.int(was.cells.length)];
        for (let k = rng.int(5); k > 0; k--) route.push(rng.pick(was.cells[route.at(-1)].neighbours) ?? 0);
      } else {
        chains += 1;
      }
      const steps = rng.int(5) === 0 ? 1 : 2; // one step a cell is a flick
      await touch.start([{ id: 1, ...at(route[0]) }]);
      let from = at(route[0]);
      for (const cell of route.slice(1)) {
        for (let s = 1; s <= steps; s++) {
          const p = { x: from.x + ((at(cell).x - from.x) * s) / steps, y: from.y + ((at(cell).y - from.y) * s) / steps };
          await touch.move([{ id: 1, ...p }]);
          await run(page, { frames: 1 });
        }
        from = at(cell);
      }
      if (rng.int(6) === 0) await touch.start([{ id: 1, ...from }, { id: 2, ...anywhere() }]); // a second finger
      await touch.end();
    } else if (roll < 75) {
      // A tap on a control on screen, those not tapped yet first, or anywhere.
      const shown = (was.controls ?? []).filter((c) => c.visible);
      const fresh = shown.filter((c) => !tapped.has(c.name));
      const control = rng.int(4) > 0 ? rng.pick(fresh.length ? fresh : shown) : undefined;
      if (control) tapped.add(control.name);
      const p = control ? { x: control.screen[0], y: control.screen[1] } : anywhere();
      await touch.start([{ id: 1, ...p }]);
      if (rng.int(2)) await run(page, { frames: 1 + rng.int(4) });
      await touch.end();
    } else if (roll < 85) {
      // Two fingers at once, the first lifting before the second.
      await touch.start([{ id: 1, ...anywhere() }]);
      await touch.start([{ id: 1, ...anywhere() }, { id: 2, ...anywhere() }]);
      await touch.move([{ id: 2, ...anywhere() }]);
      await touch.end([{ id: 1, x: 0, y: 0 }]);
      await touch.end();
    } else {
      await run(page, { frames: 2 + rng.int(8) }); // a pause
    }
    const now = await state(page);
    const broken = checkBooks(was, now);
    assert.equal(broken, null, `seed ${seed}, gesture ${gestures} at ${now.time.toFixed(2)} s: ${broken}`);
    assert.deepEqual(errors, [], `seed ${seed}: page errors`);
    was = now;
  }
  assert.ok(was.time - start >= 60, `only ${(was.time - start).toFixed(1)} s of play in four minutes`);
  const ended = (was.totals?.analytics?.complete ?? 0) + (was.totals?.analytics?.fail ?? 0);
  t.diagnostic(`seed ${seed}: ${gestures} gestures, ${chains} chains, ${ended} levels ended, ` +
    `${(was.time - start).toFixed(1)} s of play, controls tapped: ${[...tapped].sort().join(" ")}`);
  assert.ok(chains > 0 && tapped.size > 0, `${chains} chains, ${tapped.size} controls tapped`);
  await context.close();
});
