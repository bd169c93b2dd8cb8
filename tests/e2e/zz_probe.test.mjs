import { test, before, after } from "node:test";
import { PHONE_1X, launch, openGame, state, run } from "./helpers.mjs";
let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });
const sizes = { phone: PHONE_1X, land: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false } };
for (const [name, opts] of Object.entries(sizes))
test("probe " + name, { timeout: 90000 }, async () => {
  const { context, page } = await openGame(browser, { contextOptions: opts, returningPlayer: true });
  await run(page, { until: "idle", timeout: 20 });
  const t0 = Date.now();
  for (const t of [0, 1000, 2000, 4000, 7000]) {
    while (Date.now() - t0 < t) await new Promise((r) => setTimeout(r, 50));
    const s = await state(page);
    console.log(name, t, s.time, s.frame);
    await page.screenshot({ path: `/tmp/i16/a/web-${name}-${t}.png` });
  }
  await context.close();
});
