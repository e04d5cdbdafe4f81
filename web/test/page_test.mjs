// The web page `vorn web` makes, in headless Chromium (Debian's chromium,
// driven by puppeteer-core from the lock file): the example played to the
// village by keys and compared with what vorn22 prints on a terminal for
// the same keys (the screen after every step, the text, and the bytes
// outside the viewer's own screens), the ravine's restart too, a picture's
// canvas compared pixel for pixel with pcx2ppm --screen, a missing picture
// showing the viewer's box (and the viewer's waits with no time limit),
// the accessibility tree, the transcript saved and copied, a long game's
// bounded display beside its whole transcript, the page's strict policy
// and an empty console on every page opened, from the first load to the
// program's end. Screenshots of the first screen and of a picture are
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

// A page whose console, errors and requests outside itself are kept:
// every one must be empty (checked at the end, whatever was played).
const watched = [];
async function watchedPage(browser, label, own = "file:") {
  const page = await browser.newPage();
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
  await page.waitForFunction(() => window.vornWaiting && window.vornWaiting(), { timeout: 15000, polling: 20 });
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
  fs.mkdirSync(downloads, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
  // The browser says when the download has ended; the time limit is only a safety net.
  const downloaded = new Promise((resolve) => {
    cdp.on("Browser.downloadProgress", (e) => { if (e.state !== "inProgress") resolve(e.state); });
    setTimeout(() => resolve("never ended"), 10000);
  });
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
  check("the command prompt is said", all.includes("Escriba una orden y pulse Intro."));
  check("the answer is read", all.includes("El cartel dice: VIAJERO"));
  const typed = all.split("lee el cartel").length - 1;
  check("the typed command is in the tree once", typed === 1, `${typed} times`);
  const latest = await page.evaluate(() => document.getElementById("vorn-latest").textContent);
  check("the turn's announcement does not repeat the command", !latest.includes("lee el cartel") && latest.includes("El cartel dice"), latest);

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
    field: document.getElementById("vorn-command").disabled,
  }));
  check("the end is said and a new start offered", ended.restart && ended.field && ended.said.includes("El programa ha terminado."), JSON.stringify(ended));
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
      latestMost = Math.max(latestMost, await page.evaluate(() => document.querySelectorAll("#vorn-latest p").length));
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

// --- run -------------------------------------------------------------------------------
const { browser, profile } = await launch();
try {
  const made = await playsTheVillage(browser);
  await showsPicturesPixelForPixel(browser, made);
  await showsTheViewersBoxForAMissingPicture(browser);
  await readsWellWithAScreenReader(browser, made);
  await playsFromAServerAndSaysWhenTheProgramEnds(browser, made);
  await keepsItsDisplayBounded(browser);
  // Figures for the notes (no goal is tested here).
  const page = await browser.newPage();
  const t0 = Date.now();
  await page.goto("file://" + made.html);
  await page.waitForFunction(() => window.vornTimings && window.vornTimings.banner !== null, { polling: 5 });
  const banner = await page.evaluate(() => window.vornTimings.banner);
  console.log(`page for bosque: ${fs.statSync(made.html).size} bytes; open to banner: ${banner.toFixed(0)} ms (navigation start to the banner on the terminal; ${Date.now() - t0} ms as the test saw it)`);
  await page.close();
  for (const w of watched) check(`${w.label}: an empty console, nothing asked outside the page`, w.problems.length === 0, w.problems.join("; "));
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  for (const f of failures) console.error("FAILED: " + f);
  process.exit(1);
}
console.log("all page checks passed; screenshots in " + out);
