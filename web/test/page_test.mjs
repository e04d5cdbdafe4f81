// The web page `vorn web` makes, in headless Chromium (Debian's chromium,
// driven by puppeteer-core from the lock file): the example played to the
// village by keys and compared with what vorn22 prints on a terminal for
// the same keys (the screen after every step, the text, and the bytes
// outside the viewer's own screens), the ravine's restart too, a picture's
// canvas compared pixel for pixel with pcx2ppm --screen, a missing picture
// showing the viewer's box (and the viewer's waits with no time limit),
// the accessibility tree, the transcript saved and copied, a long game's
// bounded display beside its whole transcript, the game kept in the
// browser's storage, saved, loaded and undone, the live region's speech in
// reading order, recalled orders, kept choices and the browser's own keys,
// a phone with a soft keyboard, axe-core at every stage, the page's strict
// policy and an empty console on every page opened, from the first load to
// the program's end. Screenshots of the first screen and of a picture are
// kept in the output folder for a person to look at; the page's size and
// the time from opening it to the banner are printed.
//
// usage: node page_test.mjs --bin BUILD/bin --dist BUILD/dist --out FOLDER [--only NAME]
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import vm from "node:vm";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { watchLiveRegion } from "./live_region.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const need of ["bin", "dist", "out"]) {
  if (!args[need]) {
    console.error("usage: node page_test.mjs --bin BUILD/bin --dist BUILD/dist --out FOLDER [--only NAME]");
    process.exit(2);
  }
}
const bin = path.resolve(args.bin), dist = path.resolve(args.dist), out = path.resolve(args.out);
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

// --- the game, the page, the terminal run --------------------------------------
const pictureKey = "v";   // a key for a picture
const key = "k";          // a key for the player's own waits
const start = [key, "bosque\r", pictureKey];
// The road from the clearing to the village (as the example's walkthrough),
// with Backspace, Left, Esc and a function key on the way.
const village = [
  ...start,
  "ayudx\x7fa\r", "no sirve\x1b", "ir al sur\r", "bebe aguax\x1b[D\r", "n\r", "\x1bOP", "lee el cartel\r", "e\r", "trepa al roble\r",
  "coge la llave\r", "baja\r", "sacude el arbol\r", key, "coge la llave\r", "o\r", pictureKey, "ir norte\r",
  "mira\r", "ir al este\r", pictureKey, "e\r", "abre la puerta\r", pictureKey, "e\r", "coge el farol\r",
  "coge el hacha\r", "deja la llave\r", "coge el hacha\r", "inv\r", "o\r", pictureKey, "o\r", "o\r",
  "corta las zarzas\r", "ir hacia el oeste\r", pictureKey, "o\r", "enciende el farol\r", key,
  "coge la manivela\r", "deja el hacha\r", "coge la manivela\r", "volver\r", pictureKey, "n\r", "n\r",
  pictureKey, "salidas\r", "e\r", "baja la palanca\r", "o\r", pictureKey, "salidas\r", "n\r", "n\r",
  pictureKey, "inv\r", key, pictureKey,
];
const gameFiles = ["bosque", "bosque.tlt", "claro.pcx", "cabana.pcx", "cueva.pcx", "rio.pcx", "aldea.pcx", "barranco.pcx"];

// A folder with the game (less the files named in `leaveOut`) and its page.
// With `title`, that is the game's title file.
function makePage(name, leaveOut = [], title = null) {
  const folder = path.join(out, name);
  fs.mkdirSync(folder, { recursive: true });
  for (const f of gameFiles) if (!leaveOut.includes(f)) fs.copyFileSync(path.join(dist, f), path.join(folder, f));
  if (title !== null) fs.writeFileSync(path.join(folder, "bosque.tlt"), title, "latin1");
  const run = spawnSync(path.join(bin, "vorn"), ["web", "bosque"], { cwd: folder, env: { ...process.env, LANG: "C.UTF-8", LC_ALL: "C.UTF-8" }, encoding: "utf8" });
  return { folder, html: path.join(folder, "bosque.html"), status: run.status, stdout: run.stdout, stderr: run.stderr };
}

// What vorn22 writes on a terminal for the keys, step by step.
function terminalRun(folder, steps) {
  const stepsFile = path.join(out, "steps.json"), result = path.join(out, "terminal.json");
  fs.writeFileSync(stepsFile, JSON.stringify(steps));
  execFileSync("python3", [path.join(here, "pty_run.py"), path.join(folder, "vorn22"), folder, stepsFile, result]);
  const run = JSON.parse(fs.readFileSync(result, "utf8"));
  return { bytes: Buffer.from(run.output, "base64") };
}

// The page's own rule for what the player printed (transcript.js), for
// bytes that did not go through the page.
const transcriptCode = fs.readFileSync(path.join(here, "..", "page", "transcript.js"), "utf8") + "\nthis.t = vornTranscript;";
function transcriptOf(bytes) {
  const context = {};
  vm.runInNewContext(transcriptCode, context);
  context.t.add(new TextDecoder().decode(bytes));
  return context.t.text;
}

// How many of the terminal's bytes had been written when it had printed
// `text` (what the page printed so far): the screen to compare with the
// page's is the one those bytes give. Found by what was printed, not by
// time, so a slow machine cannot put a step's bytes on the wrong side.
function bytesForText(bytes, text) {
  let low = 0, high = bytes.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (transcriptOf(bytes.subarray(0, mid)).length < text.length) low = mid + 1;
    else high = mid;
  }
  for (let k = low; k <= Math.min(bytes.length, low + 4); ++k) if (transcriptOf(bytes.subarray(0, k)) === text) return k;
  return -1;
}

// --- the browser ---------------------------------------------------------------------
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-chromium-"));
  const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--window-size=900,1000"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  // Chromium's own temporary files go inside the profile, which goes at the end.
  const env = { ...process.env, TMPDIR: profile };
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: flags, env, defaultViewport: { width: 900, height: 1000 } });
  return { browser, profile };
}

// A page in a browser context of its own (its own storage, so no page
// takes up a game another left), closed with the page, whose console,
// errors and requests outside itself are kept: every one must be empty
// (checked at the end, whatever was played).
const watched = [];
async function watchedPage(browser, label, own = "file:") {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await watchLiveRegion(page);
  const close = page.close.bind(page);
  page.close = async () => { await close(); await context.close(); };
  const problems = [];
  page.on("console", (m) => problems.push(`console ${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("requestfailed", (r) => problems.push("request " + r.url()));
  page.on("request", (r) => { if (!r.url().startsWith(own) && !r.url().startsWith("blob:")) problems.push("network " + r.url()); });
  page.problems = problems;
  watched.push({ label, problems });
  return page;
}

async function open(browser, html) {
  const page = await watchedPage(browser, path.basename(path.dirname(html)));
  await page.goto("file://" + html);
  await idle(page);
  return page;
}

// Until the program waits for input with everything shown.
async function idle(page) {
  try {
    await page.waitForFunction(() => window.vornWaiting && window.vornWaiting(), { timeout: 15000, polling: 20 });
  } catch (e) {
    const screen = await page.evaluate(() => window.vornScreen ? window.vornScreen().join("\n").trim() : "").catch(() => "");
    throw new Error(`the page never waited again: ${e.message}; screen:\n${screen}\nproblems: ${(page.problems || []).join("; ")}`);
  }
}

// Types keys as a person at the terminal would: the bytes a terminal
// sends for Enter, Backspace, Left, F1 and Esc are those keys.
const namedKeys = [["\r", "Enter"], ["\x7f", "Backspace"], ["\x1b[D", "ArrowLeft"], ["\x1bOP", "F1"], ["\x1b", "Escape"]];
async function typeKeys(page, keys) {
  for (let i = 0; i < keys.length;) {
    const named = namedKeys.find(([bytes]) => keys.startsWith(bytes, i));
    if (named) {
      await page.keyboard.press(named[1]);
      i += named[0].length;
    } else {
      await page.keyboard.type(keys[i]);
      ++i;
    }
  }
  await idle(page);
}

async function screenOf(page) { return page.evaluate(() => window.vornScreen()); }

// The screen an xterm terminal shows for bytes, in the page's own terminal
// library.
async function screenForBytes(page, bytes) {
  return page.evaluate(async (b64) => {
    const div = document.createElement("div");
    document.body.appendChild(div);
    const t = new Terminal({ cols: 80, rows: 25, scrollback: 500 });
    t.open(div);
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    await new Promise((resolve) => t.write(bytes, resolve));
    const b = t.buffer.active;
    const lines = [];
    for (let row = 0; row < 25; ++row) {
      const line = b.getLine(b.viewportY + row);
      lines.push(line ? line.translateToString(true) : "");
    }
    t.dispose();
    div.remove();
    return lines;
  }, bytes.toString("base64"));
}

// Downloads from `page` go to `folder`.
// Lets `page` download into `folder`. Returns what waits for the next
// download to end: call it before what starts the download, await it
// after. The browser says when a download has ended; the time limit is
// only a safety net.
async function allowDownloads(page, folder) {
  fs.mkdirSync(folder, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior",
    { behavior: "allow", downloadPath: folder, browserContextId: page.browserContext().id, eventsEnabled: true });
  return () => new Promise((resolve) => {
    const onProgress = (e) => {
      if (e.state === "inProgress") return;
      cdp.off("Browser.downloadProgress", onProgress);
      resolve(e.state);
    };
    cdp.on("Browser.downloadProgress", onProgress);
    setTimeout(() => resolve("never ended"), 10000);
  });
}

// --- the checks ----------------------------------------------------------------------
const failures = [];
function check(name, ok, detail) {
  if (!ok) failures.push(name + (detail ? ": " + detail : ""));
}
function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); ++i) if (a[i] !== b[i]) return i;
  return -1;
}

// Plays `steps` by keys at the page's terminal and the same keys on a
// terminal with vorn22: after every step the page's screen is the one
// vorn22's bytes give on a terminal (while no picture covers it), and at
// the end the page's transcript is what vorn22 printed. Gives the page,
// still open, and that text.
async function playsAsOnATerminal(browser, made, label, steps) {
  const terminal = terminalRun(made.folder, steps);
  const page = await open(browser, made.html);
  await page.click("#vorn-terminal");
  let compared = 0;
  for (let i = 0; i < steps.length; ++i) {
    await typeKeys(page, steps[i]);
    const picture = await page.evaluate(() => window.vornPicture() !== null);
    if (picture) {
      const shot = path.join(out, "picture.png");
      if (label === "village" && !fs.existsSync(shot)) await page.screenshot({ path: shot });
      continue;
    }
    const printed = await page.evaluate(() => window.vornTranscriptText());
    const upTo = bytesForText(terminal.bytes, printed);
    if (upTo < 0) {
      check(`${label} step ${i} (${JSON.stringify(steps[i])}): vorn22 printed the same`, false);
      continue;
    }
    const expected = await screenForBytes(page, terminal.bytes.subarray(0, upTo));
    const shown = await screenOf(page);
    const row = firstDifference(shown, expected);
    check(`${label} step ${i} (${JSON.stringify(steps[i])}) screen`, row < 0,
      row < 0 ? "" : `row ${row}: page ${JSON.stringify(shown[row])}, terminal ${JSON.stringify(expected[row])}`);
    ++compared;
  }
  check(`${label}: screens compared`, compared > steps.length / 2, String(compared));
  const expectedText = transcriptOf(terminal.bytes);
  const pageText = await page.evaluate(() => window.vornTranscriptText());
  const at = firstDifference(pageText, expectedText);
  check(`${label}: transcript equals vorn22's output`, at < 0,
    at < 0 ? "" : `at ${at}: page ${JSON.stringify(pageText.slice(at, at + 60))}, vorn22 ${JSON.stringify(expectedText.slice(at, at + 60))}`);
  // Byte for byte, everything but the viewer's own screens (the terminal's
  // alternate screen with its chafa pictures; the page draws on its canvas)
  // and the parent's question where the cursor is after the viewer (in the
  // page the viewer shares the player's console, which knows).
  const pageBytes = Buffer.from(await page.evaluate(() => {
    let text = "";
    for (const b of window.vornTerminalBytes()) text += String.fromCharCode(b);
    return btoa(text);
  }), "base64");
  const shown = withoutViewerScreens(pageBytes);
  const printed = withoutViewerScreens(terminal.bytes).split("\x1b[6n").join("");
  const byte = firstDifference(shown, printed);
  check(`${label}: the terminal gets vorn22's bytes`, byte < 0,
    byte < 0 ? "" : `at ${byte}: page ${JSON.stringify(shown.slice(byte, byte + 40))}, vorn22 ${JSON.stringify(printed.slice(byte, byte + 40))}`);
  return { page, expectedText };
}

// Bytes (as a latin1 string) without the alternate screen's stretches.
function withoutViewerScreens(bytes) {
  const text = bytes.toString("latin1");
  let kept = "";
  for (let i = 0; ;) {
    const start = text.indexOf("\x1b[?1049h", i);
    if (start < 0) return kept + text.slice(i);
    kept += text.slice(i, start);
    let end = text.indexOf("\x1b[?1049l", start);
    if (end < 0) return kept;
    end += "\x1b[?1049l".length;
    if (text.startsWith("\x1b[?25h", end)) end += "\x1b[?25h".length;
    i = end;
  }
}

// The road to the village; the transcript saved with Ctrl+S is what
// vorn22 printed.
async function playsTheVillage(browser) {
  const made = makePage("village");
  if (made.status !== 0 || !fs.existsSync(made.html)) {
    console.error("FAILED: vorn web makes no page for bosque (is tools/build-web run?): " + made.stderr);
    process.exit(1);
  }
  for (const f of ["vorn22", "vistal"]) {
    fs.copyFileSync(path.join(dist, f), path.join(made.folder, f));
    fs.chmodSync(path.join(made.folder, f), 0o755);
  }
  const text = fs.readFileSync(made.html, "utf8");
  const policy = (text.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/) || [])[1] || "";
  const directives = new Map(policy.split(";").map((d) => d.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
  const hashesOnly = (name) => (directives.get(name) || []).length > 0 &&
    directives.get(name).every((v) => /^'sha256-[A-Za-z0-9+/]+=*'$/.test(v) || (name === "script-src" && v === "'wasm-unsafe-eval'"));
  check("a strict policy: nothing by default, scripts and styles by hash only, no base, no forms",
    String(directives.get("default-src")) === "'none'" && hashesOnly("script-src") && hashesOnly("style-src") &&
    String(directives.get("base-uri")) === "'none'" && String(directives.get("form-action")) === "'none'", policy);
  check("no source map is named", !text.includes("sourceMappingURL"));
  const first = await open(browser, made.html);
  await first.screenshot({ path: path.join(out, "first-screen.png") });
  await first.close();

  const { page, expectedText } = await playsAsOnATerminal(browser, made, "village", village);
  const shownEnd = (await screenOf(page)).join("\n");
  check("village: play goes on at the clearing", shownEnd.includes("Tienes los siguientes objetos:un farol,una manivela"));

  const downloads = path.join(out, "downloads");
  const downloadEnded = await allowDownloads(page, downloads);
  const downloaded = downloadEnded();
  await page.focus("#vorn-command");
  await page.keyboard.down("Control");
  await page.keyboard.press("s");
  await page.keyboard.up("Control");
  const saved = path.join(downloads, "bosque-partida.txt");
  const sourceName = path.join(downloads, "bosque.txt");
  const download = await downloaded;
  check("the transcript's download completed", download === "completed", download);
  check("Ctrl+S saves the transcript as bosque-partida.txt, never as the source's name", fs.existsSync(saved) && !fs.existsSync(sourceName));
  if (fs.existsSync(saved)) check("saved transcript equals vorn22's output", fs.readFileSync(saved, "utf8") === expectedText);
  check("village page asked for nothing outside itself", page.problems.length === 0, page.problems.join("; "));
  await page.close();

  // The fall into the ravine: message 39, a key, and the program starts
  // again from its banner inside the same page.
  const ravine = [...start, "e\r", "sacude el roble\r", key, "coge la llave\r", "o\r", pictureKey, "o\r",
    pictureKey, "ir al oeste\r", key, ...start, "inv\r"];
  const again = await playsAsOnATerminal(browser, made, "ravine", ravine);
  check("ravine: the game starts afresh", again.expectedText.split("\fVORN 2.0\n").length === 3 &&
    (await screenOf(again.page)).join("\n").includes("Tienes los siguientes objetos:\n"));
  await again.page.close();
  return made;
}

// The first picture on the canvas: the adapter's pixels as pcx2ppm
// --screen shows the same file, both in what vornPicture() gives and in
// what the canvas holds; and the canvas is 4:3 on the page.
async function showsPicturesPixelForPixel(browser, made) {
  const page = await open(browser, made.html);
  await page.focus("#vorn-command");
  await typeKeys(page, key);
  await page.type("#vorn-command", "bosque");
  // Every wait the viewer makes while its picture is up, as it asks for it.
  await page.evaluate(() => {
    window.vornPolls = [];
    const wait = vornHost.waitInput.bind(vornHost);
    vornHost.waitInput = (milliseconds, reason) => {
      if (reason === 2) window.vornPolls.push(milliseconds);
      return wait(milliseconds, reason);
    };
  });
  await typeKeys(page, "\r");
  const polls = await page.evaluate(() => window.vornPolls);
  check("the picture's wait wakes on input only, with no timer", polls.length > 0 && polls.every((ms) => ms < 0), JSON.stringify(polls));
  const ppm = execFileSync(path.join(bin, "pcx2ppm"), ["--screen", path.join(made.folder, "claro.pcx")]);
  const header = ppm.toString("latin1", 0, 40).match(/^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  const width = Number(header[1]), height = Number(header[2]);
  const pixels = ppm.subarray(header[0].length);
  const shown = await page.evaluate(() => {
    const p = window.vornPicture();
    if (!p) return null;
    const canvas = document.getElementById("vorn-picture");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const box = canvas.getBoundingClientRect();
    return { width: p.width, height: p.height, rgba: Array.from(p.rgba), canvas: Array.from(data), shape: box.width / box.height };
  });
  check("a picture is shown", shown !== null);
  if (shown) {
    check("picture size", shown.width === width && shown.height === height, `${shown.width}x${shown.height} against ${width}x${height}`);
    let wrong = -1, wrongCanvas = -1;
    for (let p = 0; p < width * height; ++p) {
      for (let c = 0; c < 3; ++c) {
        if (wrong < 0 && shown.rgba[p * 4 + c] !== pixels[p * 3 + c]) wrong = p;
        if (wrongCanvas < 0 && shown.canvas[p * 4 + c] !== pixels[p * 3 + c]) wrongCanvas = p;
      }
    }
    check("vornPicture() equals pcx2ppm --screen", wrong < 0, `first differing pixel ${wrong}`);
    check("the canvas equals pcx2ppm --screen", wrongCanvas < 0, `first differing pixel ${wrongCanvas}`);
    check("the canvas is 4:3", Math.abs(shown.shape - 4 / 3) < 0.01, String(shown.shape));
  }
  // A click brings the text back, as a mouse button does for vistal.
  await page.click("#vorn-picture");
  await idle(page);
  check("a click brings the text back", (await page.evaluate(() => window.vornPicture())) === null);
  check("the location follows the picture", (await screenOf(page))[0].startsWith("Te encuentras en un claro"));
  await page.close();
}

// A game whose first picture is missing: vorn web says so, and the page
// shows the viewer's box, then the location after Enter.
async function showsTheViewersBoxForAMissingPicture(browser) {
  const made = makePage("missing", ["claro.pcx"]);
  check("vorn web still makes the page", made.status === 0 && fs.existsSync(made.html), made.stderr);
  check("vorn web reports the missing picture", made.stderr.includes("claro.pcx") && made.stderr.includes("localidad 1"), made.stderr);
  const page = await open(browser, made.html);
  await page.focus("#vorn-command");
  await typeKeys(page, key);
  await page.type("#vorn-command", "bosque");
  await typeKeys(page, "\r");
  const box = (await screenOf(page)).join("\n");
  check("the viewer's box", box.includes("Error al visualizar archivo PCX") && box.includes("El archivo no existe.") && box.includes("Ok"), box);
  const tree = JSON.stringify(await page.accessibility.snapshot({ interestingOnly: false }));
  check("the box is read out", tree.includes("El archivo no existe."));
  await typeKeys(page, "\r");
  check("Enter closes the box and the location follows", (await screenOf(page))[0].startsWith("Te encuentras en un claro"));
  await page.close();
}

// The readable lines of a transcript (the page's own rule).
function readableLinesOf(text) {
  const context = {};
  vm.runInNewContext(transcriptCode, context);
  return context.vornReadableLines(text);
}

// What a listener hears of the example's first turns (the banner, the
// game's name, the first picture, the clearing, "e"): the transcript's
// lines less the typed lines, the bare prompt and the viewer's banner, and
// the hints in the order they change.
const firstHints = ["Pulse una tecla para seguir.", "Escriba el nombre del juego, bosque, y pulse Intro.",
  "Imagen claro.pcx en pantalla. Pulse una tecla o haga clic para volver al texto.", "Escriba una orden y pulse Intro."];
function expectedSpeech(readable) {
  const lines = [];
  for (const line of readable.lines.concat([readable.rest])) {
    if (line.startsWith("AVENTURA:")) lines.push("AVENTURA:");
    else if (!line.startsWith(">") && !line.startsWith("VISTAL")) lines.push(line);
  }
  return { lines, hints: firstHints };
}

// Collects the names of an accessibility snapshot's nodes, in order.
function texts(node, list = []) {
  // A text's inline boxes repeat it; the text itself is what is read.
  if (node.name && node.role !== "InlineTextBox") list.push({ role: node.role, name: node.name, focused: node.focused });
  for (const child of node.children || []) texts(child, list);
  return list;
}

// With a screen reader: the field, the transcript region and what they hold.
async function readsWellWithAScreenReader(browser, made) {
  const page = await open(browser, made.html);
  let nodes = texts(await page.accessibility.snapshot({ interestingOnly: false }));
  const field = nodes.find((n) => n.role === "textbox");
  check("the command field is named Orden", field && field.name === "Orden", JSON.stringify(field));
  check("the command field has the focus on load", await page.evaluate(() => document.activeElement.id === "vorn-command"));
  const live = await page.evaluate(() => {
    const r = document.getElementById("vorn-latest");
    return r.getAttribute("aria-live") + " " + r.getAttribute("role");
  });
  check("the transcript region is a polite log", live === "polite log", live);
  let all = nodes.map((n) => n.name).join("\n");
  check("the banner is read", all.includes("VORN 2.0"));
  check("the banner's key wait is said", all.includes("Pulse una tecla para seguir."));

  await typeKeys(page, "x");
  nodes = texts(await page.accessibility.snapshot({ interestingOnly: false }));
  all = nodes.map((n) => n.name).join("\n");
  check("the prompt is read", all.includes("AVENTURA:"));
  check("the game's name is asked for", all.includes("Escriba el nombre del juego, bosque, y pulse Intro."));
  await page.type("#vorn-command", "bosque");
  await typeKeys(page, "\r");
  all = texts(await page.accessibility.snapshot({ interestingOnly: false })).map((n) => n.name).join("\n");
  check("the picture is announced", all.includes("Imagen claro.pcx en pantalla"), all.slice(-300));
  await typeKeys(page, pictureKey);
  await page.type("#vorn-command", "lee el cartel");
  await typeKeys(page, "\r");
  all = texts(await page.accessibility.snapshot({ interestingOnly: false })).map((n) => n.name).join("\n");
  check("the first location is read", all.includes("Te encuentras en un claro del bosque"));
  check("the answer is read", all.includes("El cartel dice: VIAJERO"));
  const typed = all.split("lee el cartel").length - 1;
  check("the typed command is in the tree once", typed === 1, `${typed} times`);
  const latest = await page.evaluate(() => document.getElementById("vorn-latest").textContent);
  check("the turn's announcement does not repeat the command", !latest.includes("lee el cartel") && latest.includes("El cartel dice"), latest);
  check("the page is Spanish", await page.evaluate(() => document.documentElement.lang) === "es");
  await page.type("#vorn-command", "e");
  await typeKeys(page, "\r");
  // The live region's updates: one for each wait, the game's lines in the
  // transcript's order without the typed lines, the bare prompt ">" and
  // the viewer's banner; each turn closed by the hint when it changed.
  const updates = await page.evaluate(() => window.vornLiveUpdates);
  const readable = readableLinesOf(await page.evaluate(() => window.vornTranscriptText()));
  const { lines: spokenLines, hints } = expectedSpeech(readable);
  const heard = updates.flatMap((u) => u.split("\n"));
  const heardLines = heard.filter((l) => !hints.includes(l));
  const at = firstDifference(heardLines, spokenLines);
  check("the live region speaks the transcript's lines in order", at < 0,
    at < 0 ? "" : `line ${at}: spoken ${JSON.stringify(heardLines[at])}, transcript ${JSON.stringify(spokenLines[at])}`);
  check("each hint is spoken once, when it changes", JSON.stringify(heard.filter((l) => hints.includes(l))) === JSON.stringify(hints),
    JSON.stringify(heard.filter((l) => hints.includes(l))));
  check("one update for each turn", updates.length === 6, JSON.stringify(updates));
  check("the field's description is not a second voice for the hint", await page.evaluate(() => !document.getElementById("vorn-command").hasAttribute("aria-describedby")));

  // Typed at the terminal itself, key by key, the line is read once too.
  await page.click("#vorn-terminal");
  await typeKeys(page, "mira\r");
  await page.focus("#vorn-command");
  const history = await page.evaluate(() => Array.from(document.querySelectorAll("#vorn-history p, #vorn-latest p")).map((p) => p.textContent));
  check("keys typed at the terminal are not read one by one", !history.includes("m") && !history.includes("mi") && history.filter((l) => l === ">mira").length === 1,
    JSON.stringify(history.slice(-12)));

  // The transcript typed through the field is the terminal's too.
  const transcript = await page.evaluate(() => window.vornTranscriptText());
  check("the field's lines reach the transcript", transcript.includes(">lee el cartel\nEl cartel dice"));
  await page.click("#vorn-copy");
  const status = await page.evaluate(() => document.getElementById("vorn-wait").textContent);
  check("the copy button copies", status === "Transcripción copiada.", status);
  check("screen reader page asked for nothing outside itself", page.problems.length === 0, page.problems.join("; "));
  await page.close();
}

// From a static web server the page plays as from a file, asking the
// server for nothing but itself; a game the page does not carry ends the
// program, and the page says so and offers to start again.
async function playsFromAServerAndSaysWhenTheProgramEnds(browser, made) {
  const requests = [];
  const server = http.createServer((request, response) => {
    // The browser's own look for an icon is not the page's.
    if (request.url !== "/favicon.ico") requests.push(request.url);
    if (request.url !== "/bosque.html") {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(fs.readFileSync(made.html));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/bosque.html`;
  const page = await watchedPage(browser, "from a server", url);
  await page.goto(url);
  await idle(page);
  check("from a server: the banner", (await screenOf(page))[0] === "VORN 2.0");
  await typeKeys(page, key);
  await page.type("#vorn-command", "otro");
  await typeKeys(page, "\r");
  const screen = (await screenOf(page)).join("\n");
  check("a game the page does not carry: the player's error stop", screen.includes("vorn22: ") && screen.includes("otro"), screen);
  const ended = await page.evaluate(() => ({
    restart: !document.getElementById("vorn-restart").hidden,
    said: document.getElementById("vorn-latest").textContent,
    field: document.getElementById("vorn-command").readOnly && document.activeElement.id === "vorn-command",
  }));
  check("the end is said and a new start offered", ended.restart && ended.field && ended.said.includes("El programa ha terminado."), JSON.stringify(ended));
  const updates = await page.evaluate(() => window.vornLiveUpdates);
  const last = updates[updates.length - 1].split("\n");
  check("the end is said last, after the program's last words, with no hint",
    last[last.length - 1] === "El programa ha terminado. Pulse el bot\u00f3n Volver a empezar para jugar de nuevo." &&
    last.some((l) => l.includes("no se puede abrir otro")) && !updates.some((u) => u.includes("Escriba la respuesta")), JSON.stringify(updates.slice(-2)));
  check("from a server: nothing asked but the page", requests.length === 1 && requests[0] === "/bosque.html", requests.join(" "));
  await page.close();
  server.close();
}

// A long game with a long title: the page shows a bounded part of it (the
// turn's last lines in the live region, the latest paragraphs in the
// history), whatever it printed, and the transcript still holds it all.
async function keepsItsDisplayBounded(browser) {
  const lines = 1500, rounds = 10;
  let title = "";
  for (let i = 1; i <= lines; ++i) title += `linea ${i} del titulo\r\n`;
  const made = makePage("long", [], title);
  check("vorn web makes the long title's page", made.status === 0, made.stderr);
  const page = await open(browser, made.html);
  await page.focus("#vorn-command");
  const death = [key, "bosque\r", pictureKey, "e\r", "sacude el roble\r", key, "coge la llave\r", "o\r", pictureKey, "o\r",
    pictureKey, "ir al oeste\r", key];
  let latestMost = 0;
  for (let round = 0; round < rounds; ++round) {
    for (const step of death) {
      await typeKeys(page, step);
      latestMost = Math.max(latestMost, await page.evaluate(() => Array.from(document.querySelectorAll("#vorn-latest p"))
        .reduce((n, p) => n + p.textContent.split("\n").length, 0)));
    }
  }
  const shown = await page.evaluate(() => Array.from(document.querySelectorAll("#vorn-transcript p")).map((p) => p.textContent).join("\n") + "\n");
  const transcript = await page.evaluate(() => window.vornTranscriptText());
  const times = (text, line) => text.split(line + "\n").length - 1;
  check("the transcript keeps every title shown", times(transcript, "linea 1 del titulo") === rounds &&
    times(transcript, `linea ${lines} del titulo`) === rounds, `${times(transcript, "linea 1 del titulo")} first lines`);
  check("a turn shows its last lines only", latestMost > 100 && latestMost < lines / 2, String(latestMost));
  const copies = times(shown, `linea ${lines} del titulo`);
  check("the history keeps its latest turns only", copies > 1 && copies < rounds, `${copies} of ${rounds} titles shown`);
  await page.close();
}

// The game file's digest as the player makes it (64-bit FNV-1a, hex).
function digestOf(bytes) {
  let h = 14695981039346656037n;
  for (const b of bytes) h = BigInt.asUintN(64, (h ^ BigInt(b)) * 1099511628211n);
  return h.toString(16).padStart(16, "0");
}

const storedGame = (page) => page.evaluate(() => localStorage.getItem(window.vornStorageKey()));
const screenText = async (page) => (await screenOf(page)).join("\n");

// Until the screen shows `text` and the program waits again.
async function screenShows(page, text) {
  try {
    await page.waitForFunction((t) => window.vornScreen().join("\n").includes(t), { timeout: 15000, polling: 20 }, text);
  } catch (e) {
    throw new Error(`the screen never showed ${JSON.stringify(text)}: ${e.message}; screen:\n${await screenText(page)}\nproblems: ${(page.problems || []).join("; ")}`);
  }
  await idle(page);
}

// The game kept: after every order in the browser's storage under the
// game file's digest; a reload goes back to it and says so; "Volver a
// empezar" forgets it; F2 downloads NAME.par, byte for byte what vorn22
// writes in a terminal for the same keys; "Cargar partida" loads a file
// (whatever its name), "Deshacer" takes the load back, and a damaged file
// is refused with the game untouched.
async function keepsTheGame(browser) {
  const made = makePage("keep");
  for (const f of ["vorn22", "vistal"]) {
    fs.copyFileSync(path.join(dist, f), path.join(made.folder, f));
    fs.chmodSync(path.join(made.folder, f), 0o755);
  }
  const steps = [...start, "e\r", "sacude el roble\r", key, "coge la llave\r"];
  const page = await open(browser, made.html);
  await page.focus("#vorn-command");
  for (const step of steps) await typeKeys(page, step);
  const storageKey = await page.evaluate(() => window.vornStorageKey());
  const kept = await storedGame(page);
  const digest = digestOf(fs.readFileSync(path.join(made.folder, "bosque")));
  check("keep: the game is in the browser's storage under its digest", storageKey === "vorn.partida." + digest &&
    kept !== null && kept.startsWith("vorn22 partida 2\n") && kept.includes("\njuego " + digest + "\n"), `${storageKey} ${kept}`);
  const buttons = await page.evaluate(() => ["vorn-save-game", "vorn-restore-game", "vorn-undo"].map((id) => {
    const b = document.getElementById(id);
    return [b.textContent, b.disabled, b.getAttribute("aria-keyshortcuts")];
  }));
  check("keep: the buttons beside the field, named, with their keys", JSON.stringify(buttons) ===
    JSON.stringify([["Guardar partida", false, "F2"], ["Cargar partida", false, "F3"], ["Deshacer", false, "F4"]]), JSON.stringify(buttons));

  // F2 and Enter: the player's question, its default, the file downloaded.
  const downloads = path.join(out, "keep-downloads");
  const downloadEnded = await allowDownloads(page, downloads);
  await page.type("#vorn-command", "mira");
  await page.keyboard.press("F2");
  await idle(page);
  check("keep: F2 asks for the name, the order half typed dropped", (await screenText(page)).includes("Guardar la partida como (Intro: bosque): ") &&
    (await page.evaluate(() => document.getElementById("vorn-command").value)) === "");
  const downloaded = downloadEnded();
  await typeKeys(page, "\r");
  const saved = path.join(downloads, "bosque.par");
  check("keep: F2 downloads bosque.par", (await downloaded) === "completed" && fs.existsSync(saved));
  const terminalFolder = path.join(out, "keep-terminal");
  fs.cpSync(made.folder, terminalFolder, { recursive: true });
  terminalRun(terminalFolder, [...steps, "\x1bOQ", "\r"]);
  const terminalSave = path.join(terminalFolder, "bosque.par");
  check("keep: the download is what vorn22 saves in a terminal", fs.existsSync(saved) && fs.existsSync(terminalSave) &&
    fs.readFileSync(saved).equals(fs.readFileSync(terminalSave)));
  check("keep: the save is the game kept in storage", fs.existsSync(saved) && fs.readFileSync(saved, "utf8") === kept);

  // A reload goes on where the player was, and says so once.
  await page.reload();
  await page.waitForFunction(() => !document.getElementById("vorn-notice").hidden, { timeout: 15000, polling: 20 });
  await idle(page);
  const resumed = await page.evaluate(() => ({ notice: document.getElementById("vorn-notice").textContent, updates: window.vornLiveUpdates }));
  check("keep: the reload says the game goes on", resumed.notice === "La partida sigue donde la dej\u00f3 (guardada en este navegador). Para empezar de nuevo, pulse Volver a empezar.", resumed.notice);
  check("keep: the way back is not spoken, the notice once", !resumed.updates.some((u) => u.includes("AVENTURA:") || u.includes("VORN 2.0")) &&
    resumed.updates.filter((u) => u.includes(resumed.notice)).length === 1, JSON.stringify(resumed.updates));
  check("keep: after the reload the game is where it was", (await storedGame(page)) === kept && (await screenText(page)).includes("Partida cargada de bosque.par."));
  await page.focus("#vorn-command");
  await typeKeys(page, "inv\r");
  check("keep: what was carried is carried", (await screenText(page)).includes("una llave"), await screenText(page));

  // Starting again, once agreed, forgets the kept game.
  page.once("dialog", (dialog) => dialog.accept());
  await Promise.all([page.waitForNavigation(), page.click("#vorn-restart")]);
  await idle(page);
  check("keep: Volver a empezar starts afresh", (await screenOf(page))[0] === "VORN 2.0" && (await storedGame(page)) === null &&
    (await page.evaluate(() => document.getElementById("vorn-notice").hidden)));
  await page.close();

  // Another browser (no storage): the file loaded from the disk, under the
  // name a browser gives a second download; then undone; then a damaged file.
  const other = await open(browser, made.html);
  await other.focus("#vorn-command");
  for (const step of start) await typeKeys(other, step);
  const fresh = await storedGame(other);
  const copy = path.join(out, "bosque (1).par");
  fs.copyFileSync(saved, copy);
  async function load(file) {
    const [chooser] = await Promise.all([other.waitForFileChooser(), other.click("#vorn-restore-game")]);
    await chooser.accept([file]);
  }
  await load(copy);
  await screenShows(other, "Partida cargada de bosque.par.");
  check("keep: a file loaded from the disk puts its game in place", (await storedGame(other)) === kept);
  await other.click("#vorn-undo");
  await idle(other);
  // The clearing again, as on arrival: its picture first.
  check("keep: Deshacer shows the location as on arrival", (await other.evaluate(() => window.vornPicture())) !== null);
  await typeKeys(other, pictureKey);
  await screenShows(other, "Deshecha la carga de la partida.");
  check("keep: Deshacer takes the load back", (await storedGame(other)) === fresh);
  const damaged = path.join(out, "damaged.par");
  fs.writeFileSync(damaged, kept.replace("localidad", "localidaz"));
  await load(damaged);
  await screenShows(other, "bosque.par est\u00e1 da\u00f1ado o incompleto.");
  check("keep: a damaged file is refused, the game untouched", (await storedGame(other)) === fresh);
  await other.focus("#vorn-command");
  await other.keyboard.press("F4");
  await idle(other);
  check("keep: F4 at the field undoes", (await screenText(other)).includes("No hay nada que deshacer."), await screenText(other));
  check("keep: pages asked for nothing outside themselves", page.problems.length === 0 && other.problems.length === 0, page.problems.concat(other.problems).join("; "));
  await other.close();
}

// The Orden field recalls the orders given with the arrows; the colours
// follow the system at first and, like the text size, are kept between
// visits; the browser's own keys (F5, F11, F12, Ctrl+F) are left to it.
async function servesAsPlayersExpect(browser, made) {
  const page = await watchedPage(browser, "choices");
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
  await page.goto("file://" + made.html);
  await idle(page);
  check("choices: the system's light colours at first", await page.evaluate(() => document.documentElement.dataset.theme) === "light");
  await page.focus("#vorn-command");
  for (const step of [...start, "lee el cartel\r", "inv\r"]) await typeKeys(page, step);
  const recalled = [];
  for (const arrow of ["ArrowUp", "ArrowUp", "ArrowUp", "ArrowDown", "ArrowDown"]) {
    await page.keyboard.press(arrow);
    recalled.push(await page.evaluate(() => document.getElementById("vorn-command").value));
  }
  check("recall: up and down go through the orders given", JSON.stringify(recalled) === JSON.stringify(["inv", "lee el cartel", "lee el cartel", "inv", ""]), JSON.stringify(recalled));

  const left = await page.evaluate(() => {
    const field = document.getElementById("vorn-command");
    const before = window.vornTerminalBytes().length;
    const keys = [{ key: "F5" }, { key: "F11" }, { key: "F12" }, { key: "f", ctrlKey: true }];
    const taken = keys.filter((k) => !field.dispatchEvent(new KeyboardEvent("keydown", { ...k, bubbles: true, cancelable: true })));
    return { taken: taken.map((k) => k.key), sent: window.vornTerminalBytes().length - before };
  });
  check("browser keys: F5, F11, F12 and Ctrl+F are the browser's", left.taken.length === 0 && left.sent === 0, JSON.stringify(left));

  await page.click('input[name="vorn-theme"][value="contrast"]');
  await page.click('input[name="vorn-text-size"][value="1.5"]');
  await page.reload();
  await idle(page);
  const kept = await page.evaluate(() => ({ theme: document.documentElement.dataset.theme, size: document.documentElement.style.fontSize,
    back: getComputedStyle(document.body).backgroundColor }));
  check("choices: colours and text size kept between visits", kept.theme === "contrast" && kept.size === "150%" && kept.back === "rgb(0, 0, 0)", JSON.stringify(kept));
  await page.close();
}

// On a phone (390 x 844, touch, a soft keyboard): the whole screen in the
// width, touch-sized controls (44 x 44 CSS pixels), the picture whole at
// 4:3 and put away by a tap, a soft keyboard's keys (keydown
// "Unidentified", 229, then input) answering key waits and leaving the
// field empty, a key before the program's first wait kept out of the
// field, and the latest answer in view with the field when the keyboard
// takes half the window.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const phoneAgent = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36";
async function playsOnAPhone(browser, made) {
  const page = await watchedPage(browser, "phone");
  await page.emulate({ viewport: phone, userAgent: phoneAgent });
  // The module waits at a gate the test opens, so that a key surely comes
  // before the program's first wait.
  await page.evaluateOnNewDocument(() => {
    let create = null, open = null;
    const gate = new Promise((resolve) => { open = resolve; });
    window.vornOpenGate = () => open();
    Object.defineProperty(window, "createVornModule", {
      configurable: true,
      set(f) { create = f; },
      get() { return (...args) => gate.then(() => create(...args)); },
    });
  });
  await page.goto("file://" + made.html, { waitUntil: "domcontentloaded" });
  await page.focus("#vorn-command");
  await page.keyboard.type(key);
  const early = await page.evaluate(() => ({ value: document.getElementById("vorn-command").value, bytes: window.vornTerminalBytes().length }));
  check("phone: a key before the program's first wait stays out of the field", early.value === "" && early.bytes === 0, JSON.stringify(early));
  await page.evaluate(() => window.vornOpenGate());
  await page.waitForFunction(() => window.vornScreen().join("\n").includes("AVENTURA:") && window.vornWaiting(), { timeout: 15000, polling: 20 });
  check("phone: that key answers the banner, the field still empty", (await page.evaluate(() => document.getElementById("vorn-command").value)) === "");

  const layout = await page.evaluate(() => {
    const rect = (e) => e.getBoundingClientRect();
    const screen = rect(document.querySelector(".xterm-screen"));
    // A radio button's target is its label.
    const targets = Array.from(document.querySelectorAll("input, button")).filter((e) => !e.hidden && e.type !== "file")
      .map((e) => e.type === "radio" ? e.parentElement : e);
    const small = targets.map((e) => [e.id || e.textContent, Math.round(rect(e).width), Math.round(rect(e).height)])
      .filter(([, w, h]) => w < 44 || h < 44);
    return { left: screen.left, right: screen.right, width: screen.width, view: innerWidth, scroll: document.documentElement.scrollWidth, small };
  });
  check("phone: the 80 columns are in the width", layout.left >= 0 && layout.right <= layout.view && layout.width > 0.8 * layout.view &&
    layout.scroll <= layout.view, JSON.stringify(layout));
  check("phone: field and buttons are touch-sized", layout.small.length === 0, JSON.stringify(layout.small));
  await page.screenshot({ path: path.join(out, "phone.png") });

  const cdp = await page.createCDPSession();
  // The soft keyboard: a key the page cannot name, then the text it made.
  async function softKey(text) {
    await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Unidentified", code: "", windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 });
    await cdp.send("Input.insertText", { text });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Unidentified", code: "", windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 });
  }
  await softKey("bosque");
  await page.keyboard.press("Enter");
  await idle(page);
  check("phone: the game's name from a soft keyboard opens the game", (await page.evaluate(() => window.vornPicture())) !== null, await screenText(page));
  const picture = await page.evaluate(() => {
    const b = document.getElementById("vorn-picture").getBoundingClientRect();
    return { left: b.left, right: b.right, top: b.top, shape: b.width / b.height, view: innerWidth, x: b.left + b.width / 2, y: b.top + b.height / 2 };
  });
  check("phone: the picture is whole and 4:3", picture.left >= 0 && picture.right <= picture.view && Math.abs(picture.shape - 4 / 3) < 0.01, JSON.stringify(picture));
  await page.touchscreen.tap(picture.x, picture.y);
  await idle(page);
  check("phone: a tap puts the picture away", (await page.evaluate(() => window.vornPicture())) === null);
  await page.focus("#vorn-command");
  for (const order of ["e", "sacude el roble"]) {
    await softKey(order);
    await page.keyboard.press("Enter");
    await idle(page);
  }
  check("phone: a key wait", (await screenText(page)).includes("(Pulsa una tecla)") || (await page.evaluate(() => document.getElementById("vorn-wait").textContent)) === "Pulse una tecla para seguir.");
  await softKey("x");
  await idle(page);
  check("phone: a soft keyboard's letter answers a key wait and leaves the field empty",
    (await page.evaluate(() => document.getElementById("vorn-command").value)) === "");
  await softKey("inv");
  await page.keyboard.press("Enter");
  await idle(page);
  check("phone: the next order is the player's own", (await screenText(page)).includes("Tienes los siguientes objetos"), await screenText(page));

  // The soft keyboard open: half the window. Focusing the field keeps the
  // screen with the latest answer above it in view.
  await page.setViewport({ ...phone, height: 420 });
  await page.evaluate(() => { document.getElementById("vorn-command").blur(); window.scrollTo(0, document.body.scrollHeight); });
  await page.focus("#vorn-command");
  const view = await page.evaluate(() => {
    const screen = document.getElementById("vorn-screen-box").getBoundingClientRect();
    const form = document.getElementById("vorn-command").getBoundingClientRect();
    return { screenTop: screen.top, fieldBottom: form.bottom, height: innerHeight };
  });
  check("phone: focusing the field keeps the latest answer in view", view.screenTop >= 0 && view.fieldBottom <= view.height, JSON.stringify(view));
  check("phone page asked for nothing outside itself", page.problems.length === 0, page.problems.join("; "));
  await page.close();
}

// axe-core with every rule set, at desktop and phone sizes, at each stage
// of the example: the banner, AVENTURA:, a picture, a location, a death
// and the program's end.
const axeSource = fs.readFileSync(path.join(here, "..", "node_modules", "axe-core", "axe.min.js"), "utf8");
const axeTags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"];
async function passesAxeAtEveryStage(browser, made) {
  const stages = [["banner", []], ["AVENTURA:", [key]], ["a picture", ["bosque\r"]], ["a location", [pictureKey]],
    ["a death", ["e\r", "sacude el roble\r", key, "coge la llave\r", "o\r", pictureKey, "o\r", pictureKey, "ir al oeste\r"]],
    ["the end", [key, key, "otro\r"]]];
  for (const [size, viewport] of [["desktop", { width: 900, height: 1000 }], ["phone", phone]]) {
    const page = await watchedPage(browser, `axe at ${size} size`);
    await page.setBypassCSP(true);
    await page.setViewport(viewport);
    await page.goto("file://" + made.html);
    await idle(page);
    await page.focus("#vorn-command");
    for (const [stage, keys] of stages) {
      for (const k of keys) await typeKeys(page, k);
      if (!(await page.evaluate(() => window.axe !== undefined))) await page.addScriptTag({ content: axeSource });
      const found = await page.evaluate(async (tags) => {
        const result = await window.axe.run(document, { runOnly: { type: "tag", values: tags }, resultTypes: ["violations"] });
        return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
      }, axeTags);
      check(`axe at ${size} size, ${stage}: nothing found`, found.length === 0, found.join("; "));
    }
    const ended = await page.evaluate(() => document.getElementById("vorn-command").readOnly);
    check(`axe at ${size} size: the stages reach the end`, ended);
    await page.close();
  }
}

// --- run -------------------------------------------------------------------------------
const { browser, profile } = await launch();
// --only NAME runs the village's page making and the one check NAME.
const want = (name) => !args.only || args.only === name;
try {
  const made = want("playsTheVillage") ? await playsTheVillage(browser) : makePage("village");
  const checks = { showsPicturesPixelForPixel, showsTheViewersBoxForAMissingPicture, readsWellWithAScreenReader,
    playsFromAServerAndSaysWhenTheProgramEnds, keepsItsDisplayBounded, keepsTheGame, servesAsPlayersExpect, playsOnAPhone,
    passesAxeAtEveryStage };
  for (const [name, run] of Object.entries(checks)) if (want(name)) await run(browser, made);
  // Figures for the notes (no goal is tested here).
  const page = await watchedPage(browser, "figures");
  const t0 = Date.now();
  await page.goto("file://" + made.html);
  await page.waitForFunction(() => window.vornTimings && window.vornTimings.banner !== null, { polling: 5 });
  const banner = await page.evaluate(() => window.vornTimings.banner);
  console.log(`page for bosque: ${fs.statSync(made.html).size} bytes; open to banner: ${banner.toFixed(0)} ms (navigation start to the banner on the terminal; ${Date.now() - t0} ms as the test saw it)`);
  await page.close();
  for (const w of watched) check(`${w.label}: an empty console, nothing asked outside the page`, w.problems.length === 0, w.problems.join("; "));
} catch (e) {
  failures.push("stopped: " + e.message);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  for (const f of failures) console.error("FAILED: " + f);
  process.exit(1);
}
console.log("all page checks passed; screenshots in " + out);
