// What the page costs while it runs (scripts/measure-power.py --site): main-thread task time per wall second
// (the DevTools protocol's TaskDuration) and pictures drawn per second, on a phone at 1x, for a still board
// (the hint off), the hint pulsing, and play (a chain sent whenever the board is idle).
import { PHONE_1X, launch, openGame, state, run, findChain } from "./helpers.mjs";

const seconds = Number(process.env.CARCHAIN_POWER_SECONDS ?? 20);
const states = (process.env.CARCHAIN_POWER_STATES ?? "still,hint,play").split(",");
const browser = await launch();
console.log("state   task s / s   drawn / s   frames / s");
for (const name of states) {
  const hints = name === "still" ? "0" : "1";
  const { context, page } = await openGame(browser, {
    contextOptions: PHONE_1X,
    returningPlayer: true,
    beforeLoad: (p) => p.addInitScript((h) => localStorage.setItem("carchain:hints", h), hints),
  });
  await run(page, { until: "control", timeout: 60 });
  await run(page, { wait: name === "hint" ? 7 : 1 });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const s0 = await state(page), t0 = await task(), w0 = Date.now();
  while (Date.now() - w0 < seconds * 1000) {
    if (name === "play") {
      const s = await state(page);
      const chain = s.gameState === "Running" && findChain(s.cells);
      if (chain) await run(page, { chain }).catch(() => {});
      await run(page, { until: "idle", timeout: 20 }).catch(() => {});
    } else {
      await new Promise((r) => setTimeout(r, 250));
    }
  }
  const wall = (Date.now() - w0) / 1000, t1 = await task(), s1 = await state(page);
  const drawn = (s1.drawn ?? s1.frame) - (s0.drawn ?? s0.frame);
  console.log(
    `${name.padEnd(7)} ${((t1 - t0) / wall).toFixed(2).padStart(10)} ${(drawn / wall).toFixed(1).padStart(11)} ${((s1.frame - s0.frame) / wall).toFixed(1).padStart(12)}`,
  );
  await context.close();
}
await browser.close();
