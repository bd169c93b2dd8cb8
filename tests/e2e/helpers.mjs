// Shared set-up for the browser tests: a chromium, a phone, the game page, touches and screenshots.
import { chromium } from "playwright-core";
import { inflateSync } from "node:zlib";
import assert from "node:assert/strict";

export const GAME_URL = process.env.CARCHAIN_URL ?? "http://127.0.0.1:8080/";

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The same phone at one device pixel per CSS pixel. Chromium here draws WebGL in software, where a frame at
// three times the pixels takes about five times as long: tests that play use this one.
export const PHONE_1X = { ...PHONE, deviceScaleFactor: 1 };

export async function launch() {
  if (!process.env.CHROMIUM) throw new Error("CHROMIUM is not set; run the tests through scripts/run-e2e.sh");
  return chromium.launch({
    executablePath: process.env.CHROMIUM,
    // Without these chromium keeps trying the network, which is closed here. Sound starts only after a gesture,
    // as on a phone.
    args: [
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--autoplay-policy=user-gesture-required",
    ],
  });
}

// Opens the game in a fresh phone and waits for its first frame. Page errors fail the test that made them.
// A returning player has finished the tutorial, so the board opens without the guide over it.
export async function openGame(browser, { contextOptions = {}, beforeLoad, returningPlayer = false } = {}) {
  const context = await browser.newContext({ ...PHONE, ...contextOptions });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  if (returningPlayer) await page.addInitScript(() => localStorage.setItem("carchain:TutorialCompleted", "1"));
  if (beforeLoad) await beforeLoad(page, context);
  await page.goto(GAME_URL);
  await waitForGame(page);
  return { context, page, errors };
}

export async function waitForGame(page) {
  await page.waitForFunction(() => window.carchain !== undefined, null, { timeout: 20000 });
  await page.evaluate(() => window.carchain.ready);
}

export const state = (page) => page.evaluate(() => window.carchain.state());
export const runFails = (page, command) =>
  page.evaluate((c) => window.carchain.run(c).then(() => null, (e) => e.message), command);

// Three cells in a row of neighbours, holding cars of one level, one of them an exit: a chain the game
// takes. Returns their indices in dragging order, or null.
export function findChain(cells) {
  const level = (i) => cells[i].car?.carLevel;
  for (const a of cells) {
    if (!a.car) continue;
    for (const b of a.neighbours)
      for (const c of cells[b].neighbours) {
        if (c === a.index || level(b) !== a.car.carLevel || level(c) !== a.car.carLevel) continue;
        if ([a.index, b, c].some((i) => cells[i].gridType !== "Normal")) return [a.index, b, c];
      }
  }
  return null;
}
export const run = (page, command) => page.evaluate((c) => window.carchain.run(c), command);

// Raw touch events through the DevTools protocol, so several fingers and drags are possible. Points are CSS
// pixels, fingers are [{id, x, y}]: start and move list every finger down, end the fingers that lift.
export async function touchSession(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  return {
    start: (points) => send("touchStart", points),
    move: (points) => send("touchMove", points),
    // Lifts the fingers given, or every finger.
    end: (points = []) => send("touchEnd", points),
    async drag(from, to, steps) {
      await send("touchStart", [{ id: 1, ...from }]);
      for (let i = 1; i <= steps; i++) {
        const t = i / steps;
        await send("touchMove", [{ id: 1, x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
      }
      await send("touchEnd", []);
    },
  };
}

// Decodes an 8-bit RGB or RGBA PNG (what screenshots are) into a pixel reader.
export function decodePng(buffer) {
  assert.equal(buffer.subarray(1, 4).toString(), "PNG");
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.subarray(offset + 4, offset + 8).toString();
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, "8-bit PNG expected");
      assert.equal(body[12], 0, "non-interlaced PNG expected");
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, "RGB or RGBA PNG expected");
    } else if (type === "IDAT") {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return {
    width,
    height,
    pixel(x, y) {
      const i = y * stride + x * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

export function assertColourNear(actual, expected, tolerance, what) {
  const off = actual.some((v, i) => Math.abs(v - expected[i]) > tolerance);
  assert.ok(!off, `${what}: got rgb(${actual.join(", ")}), expected about rgb(${expected.join(", ")})`);
}
