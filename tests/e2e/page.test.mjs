// The page on a phone: it loads, draws over the whole screen at the device pixel ratio, keeps every touch for
// the game, installs as an app and plays offline.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync, mkdirSync } from "node:fs";
import { GAME_URL, PHONE_1X, launch, openGame, waitForGame, state, run, touchSession, findChain, decodePng, assertColourNear } from "./helpers.mjs";

const PAGE = [33, 140, 158]; // the page behind the canvas

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// Keeps a screenshot for people to look at when the run names a folder for them.
function keep(name, png) {
  if (!process.env.CARCHAIN_SHOTS) return;
  mkdirSync(process.env.CARCHAIN_SHOTS, { recursive: true });
  writeFileSync(`${process.env.CARCHAIN_SHOTS}/${name}`, png);
}

test("the game opens on a phone and draws its board over the whole screen", { timeout: 90000 }, async () => {
  const { context, page, errors } = await openGame(browser, { returningPlayer: true });
  assert.equal(await page.title(), "Carchain");
  await run(page, { until: "idle", timeout: 20 });
  await run(page, { wait: 1.5 }); // the opponent card leaves
  const s = await state(page);
  assert.deepEqual(s.screen, { width: 1170, height: 2532 });
  await page.waitForSelector("#loading", { state: "hidden" });

  const png = await page.screenshot();
  keep("board-phone.png", png);
  const shot = decodePng(png);
  assert.deepEqual([shot.width, shot.height], [1170, 2532]);
  // The game draws to every corner: its sky, not the page behind the canvas.
  for (const [x, y] of [[2, 2], [1167, 2529], [2, 2529], [1167, 2]]) {
    assert.ok(distance(shot.pixel(x, y), PAGE) > 30, `screen pixel (${x}, ${y}) is the page's colour`);
  }
  // Every car shows where the state puts it, in its level's colour, and the levels' colours differ.
  const byLevel = new Map();
  for (const cell of s.cells.filter((c) => c.car)) {
    const seen = shot.pixel(Math.round(cell.screen[0]), Math.round(cell.screen[1]));
    if (!byLevel.has(cell.car.carLevel)) byLevel.set(cell.car.carLevel, seen);
    assertColourNear(seen, byLevel.get(cell.car.carLevel), 12, `car of level ${cell.car.carLevel} on cell ${cell.index}`);
  }
  assert.ok(byLevel.size >= 4, `${byLevel.size} car colours on the board`);
  const colours = [...byLevel.values()];
  for (let i = 0; i < colours.length; i++)
    for (let j = i + 1; j < colours.length; j++)
      assert.ok(distance(colours[i], colours[j]) > 60, `levels drawn alike: rgb(${colours[i]}) and rgb(${colours[j]})`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("turning the phone resizes the canvas to the new viewport at the device pixel ratio", { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, { contextOptions: { deviceScaleFactor: 2 } });
  assert.deepEqual((await state(page)).screen, { width: 780, height: 1688 });
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => window.carchain.state().screen.width === 1688);
  await run(page, { frames: 2 });
  assert.deepEqual((await state(page)).screen, { width: 1688, height: 780 });
  const png = await page.screenshot();
  keep("board-landscape.png", png);
  const shot = decodePng(png);
  assert.deepEqual([shot.width, shot.height], [1688, 780]);
  assert.ok(distance(shot.pixel(1680, 772), PAGE) > 30, "the game draws to the new bottom-right corner");
  await context.close();
});

test("touches neither scroll, zoom nor open menus", { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, { contextOptions: PHONE_1X });
  await run(page, { wait: 1.5 });
  keep("first-visit-1x.png", await page.screenshot()); // the guide's first words over the board
  const touch = await touchSession(page);
  await touch.drag({ x: 200, y: 700 }, { x: 200, y: 50 }, 4); // a swipe up
  await touch.drag({ x: 200, y: 50 }, { x: 200, y: 800 }, 4); // a pull down
  // A pinch: two fingers spreading apart.
  await touch.start([{ id: 1, x: 180, y: 400 }, { id: 2, x: 210, y: 430 }]);
  for (let i = 1; i <= 3; i++) {
    await touch.move([{ id: 1, x: 180 - 40 * i, y: 400 - 40 * i }, { id: 2, x: 210 + 40 * i, y: 430 + 40 * i }]);
  }
  await touch.end();
  await run(page, { frames: 2 });
  const view = await page.evaluate(() => ({
    scrollX: window.scrollX,
    scrollY: window.scrollY,
    scale: window.visualViewport.scale,
    menuCancelled: !document.getElementById("canvas").dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true })),
  }));
  assert.deepEqual(view, { scrollX: 0, scrollY: 0, scale: 1, menuCancelled: true });
  assert.equal(new URL(page.url()).pathname, "/");
  await context.close();
});

test("the manifest installs the game as a portrait app with icons that load", { timeout: 60000 }, async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(GAME_URL);
  const href = await page.getAttribute('link[rel="manifest"]', "href");
  const manifestUrl = new URL(href, GAME_URL);
  const manifest = await (await page.request.get(manifestUrl.href)).json();
  assert.equal(manifest.name, "Carchain");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.ok(manifest.icons.some((i) => i.purpose === "maskable"), "a maskable icon for launchers");
  for (const icon of manifest.icons) {
    const response = await page.request.get(new URL(icon.src, manifestUrl).href);
    assert.equal(response.status(), 200, icon.src);
    if (icon.type === "image/png") {
      const png = decodePng(await response.body());
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
      // The car sits in the middle of the theme colour.
      assertColourNear(png.pixel(png.width / 2, 8), PAGE, 2, `${icon.src} background`);
      const middle = png.pixel(png.width / 2, Math.round(png.height * 0.55));
      assert.ok(Math.abs(middle[0] - PAGE[0]) > 60, `${icon.src} shows something in the middle`);
    } else {
      assert.match(await response.text(), /^<svg /, icon.src);
    }
  }
  await context.close();
});

test("after one visit the game plays offline", { timeout: 90000 }, async () => {
  const { context, page } = await openGame(browser, { contextOptions: PHONE_1X });
  // The worker takes over the page once it has cached the whole site.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  await run(page, { frames: 3 });
  assert.ok((await state(page)).cells.length > 0, "the board loaded from the cache");
  await context.close();
});

test("a program that cannot be downloaded is explained on the loading screen", { timeout: 60000 }, async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.route("**/game.js", (route) => route.abort());
  await page.goto(GAME_URL);
  await page.waitForFunction(() => /could not be loaded/.test(document.getElementById("status").textContent));
  assert.ok(await page.isVisible("#loading"));
  await context.close();
});

test("the game plays under the page's Content-Security-Policy without a violation", { timeout: 90000 }, async () => {
  const violations = [];
  const { context, page, errors } = await openGame(browser, {
    contextOptions: PHONE_1X,
    returningPlayer: true,
    beforeLoad: async (p) => {
      p.on("console", (m) => {
        if (/Content Security Policy/i.test(m.text())) violations.push(m.text());
      });
      await p.addInitScript(() => {
        window.cspViolations = [];
        document.addEventListener("securitypolicyviolation", (e) => window.cspViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
      });
    },
  });
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', "content");
  assert.match(policy, /default-src 'self'/);
  assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\*|data:|blob:/, "the policy lets in more than the site's own files");

  // Sound starts on the first touch; then a chain plays and the board refills.
  await run(page, { until: "idle", timeout: 20 });
  const s = await state(page);
  const touch = await touchSession(page);
  await touch.start([{ id: 1, x: 20, y: 400 }]);
  await touch.end();
  const chain = findChain(s.cells);
  assert.ok(chain, "the opening board has a chain");
  await run(page, { chain });
  await run(page, { until: "idle", timeout: 20 });
  await page.waitForFunction(() => navigator.serviceWorker?.controller !== null, null, { timeout: 30000 });
  assert.deepEqual(await page.evaluate(() => window.cspViolations), []);
  assert.deepEqual(violations, []);
  assert.deepEqual(errors, []);

  // The policy is in force: code written into the page is refused.
  await page.evaluate(() => {
    const script = document.createElement("script");
    script.textContent = "window.injected = true";
    document.head.appendChild(script);
  });
  await page.waitForFunction(() => window.cspViolations.length > 0);
  assert.equal(await page.evaluate(() => window.injected), undefined);
  await context.close();
});

test("the page names its release, and the offline cache is named after it", { timeout: 60000 }, async () => {
  const { context, page } = await openGame(browser, { contextOptions: PHONE_1X });
  const version = await page.evaluate(() => window.carchain.version);
  assert.match(version, /^\d+\.\d+\.\d+$/);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  const caches = await page.evaluate(() => caches.keys());
  assert.equal(caches.length, 1);
  assert.ok(caches[0].startsWith(`carchain-${version}-`), `cache ${caches[0]} is not named after ${version}`);
  await context.close();
});
