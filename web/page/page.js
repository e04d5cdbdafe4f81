// The page: its own texts painted first, the terminal, the player's module
// and the game's files unpacked meanwhile, the game's files into the
// module's file system, the player started (what it waits for told by its
// events, host.js), its terminal (80 x 25, the PC's colours) scaled to the
// page's width, the picture canvas, the command field (soft keyboards too) with
// its recalled orders, the game kept in the browser's storage after every
// order and taken up again on the next visit, saved games downloaded and
// loaded, the transcript for screen readers, saving and copying the
// transcript, the reader's text size and colours, and the functions tests
// and tools read the screen with.
(function () {
  "use strict";
  const $ = (id) => document.getElementById(id);
  const game = JSON.parse($("vorn-game").textContent);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder("utf-8");
  const field = $("vorn-command");
  const canvas = $("vorn-picture");
  const frame = $("vorn-picture-frame");
  const home = "/home/web_user";

  for (const [id, key] of [["vorn-command-label", "commandLabel"], ["vorn-save-game", "saveGameButton"],
    ["vorn-restore-game", "restoreGameButton"], ["vorn-undo", "undoButton"], ["vorn-save", "saveButton"],
    ["vorn-copy", "copyButton"], ["vorn-restart", "restartButton"], ["vorn-transcript-heading", "transcriptHeading"],
    ["vorn-text-size-label", "textSizeLabel"], ["vorn-theme-label", "themeLabel"]]) {
    $(id).textContent = vornText(key);
  }

  // --- the reader's choices, kept between visits -----------------------------
  function stored(key) { try { return localStorage.getItem(key); } catch (e) { return null; } }
  function store(key, value) { try { localStorage.setItem(key, value); } catch (e) { /* storage refused */ } }
  function unstore(key) { try { localStorage.removeItem(key); } catch (e) { /* storage refused */ } }

  // A choice kept between visits, as radio buttons (a list box built or
  // set by the script changes its selection, which a screen reader takes
  // for a move of the focus). Gives the value chosen.
  function choice(group, key, names, initial, apply) {
    const radios = Array.from(group.querySelectorAll("input"));
    names.split("|").forEach((name, i) => { radios[i].nextElementSibling.textContent = name; });
    const kept = stored(key);
    const chosen = radios.some((r) => r.value === kept) ? kept : initial;
    for (const radio of radios) {
      radio.checked = radio.value === chosen;
      radio.addEventListener("change", () => { store(key, radio.value); apply(radio.value); });
    }
    apply(chosen);
    return chosen;
  }

  let term = null;
  // The colours follow the system's preference until the reader picks some.
  const systemTheme = matchMedia("(prefers-contrast: more)").matches || matchMedia("(forced-colors: active)").matches
    ? "contrast" : matchMedia("(prefers-color-scheme: light)").matches ? "light" : "dark";
  choice($("vorn-theme"), "vorn.theme", vornText("themes"), systemTheme,
    (value) => { document.documentElement.dataset.theme = value; });
  // The text size scales the page's text and the screen's letters alike.
  const textSize = choice($("vorn-text-size"), "vorn.textSize", vornText("textSizes"), "1", (value) => {
    document.documentElement.style.fontSize = (Number(value) * 100) + "%";
    if (term) {
      term.options.fontSize = Math.round(16 * Number(value));
      requestAnimationFrame(fitScreen);
    }
  });

  if (!game) {
    $("vorn-help").textContent = vornText("noGame");
    return;
  }
  document.title = vornText("pageTitle", game.name);
  $("vorn-title").textContent = document.title;
  $("vorn-help").textContent = vornText("help", game.name);

  // The page's texts are painted first; the terminal library comes packed,
  // and the module and the game's files unpack meanwhile.
  const moduleStarts = startModule();
  const font = { family: '"DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace', size: Math.round(16 * Number(textSize)) };
  // The screen's room is kept from the first paint, measured as the
  // terminal measures its cells, so nothing moves when it opens.
  const room = document.createElement("span");
  room.textContent = "W".repeat(32);
  Object.assign(room.style, { fontFamily: font.family, fontSize: font.size + "px", lineHeight: "normal", visibility: "hidden", position: "absolute" });
  $("vorn-terminal").appendChild(room);
  const cell = room.getBoundingClientRect();
  room.remove();
  const ratio = window.devicePixelRatio || 1;
  Object.assign($("vorn-terminal").style, {
    width: Math.ceil(80 * cell.width / 32) + "px", height: Math.round(25 * Math.ceil(cell.height * ratio) / ratio) + "px",
  });

  // The PC's sixteen colours, so that the viewer's boxes look as on a PC.
  function openTerminal() {
    term = new Terminal({
      cols: 80, rows: 25, scrollback: 500, cursorBlink: false, convertEol: false,
      fontFamily: font.family, fontSize: font.size,
      theme: {
        background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa",
        black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
        blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
        brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
        brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
      },
    });
    term.open($("vorn-terminal"));
    Object.assign($("vorn-terminal").style, { width: "", height: "" });
    // The terminal is for eyes; the command field is the way in for the
    // keyboard alone, so Tab never lands in the hidden terminal.
    if (term.textarea) term.textarea.tabIndex = -1;
    // Its rows are hidden from screen readers (the transcript reads better),
    // but not the input a click focuses: focus is never inside hidden parts.
    const hideAround = (element) => {
      for (const part of element.children) {
        if (part === term.textarea) continue;
        if (part.contains(term.textarea)) hideAround(part);
        else part.setAttribute("aria-hidden", "true");
      }
    };
    hideAround(term.element);
    if (term.textarea) term.textarea.setAttribute("aria-label", vornText("commandLabel"));
    // Typing in the terminal itself works as on any terminal.
    term.onData((data) => {
      if (data === namedKeys.F3 && atOrder()) chooseSavedGame();
      else send(data);
    });
    term.attachCustomKeyEventHandler((event) => {
      if (event.type !== "keydown") return true;
      if (event.ctrlKey && (event.key === "c" || event.key === "C") && term.hasSelection()) return false;
      if (event.ctrlKey && (event.key === "s" || event.key === "S")) return false;
      return !browserKeys.has(event.key) && !isFind(event);
    });
    fitScreen();
  }
  const terminalOpens = vornHost.loadTerminal().then(openTerminal);

  // --- the screen fitted to the page's width ---------------------------------
  // The 80 x 25 screen keeps its shape and scales down to a narrow window
  // (a phone), so that all 80 columns and the whole picture stay in view.
  function fitScreen() {
    const box = $("vorn-screen-box"), screen = $("vorn-screen");
    const main = box.parentElement, style = getComputedStyle(main);
    const room = main.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const width = screen.offsetWidth, height = screen.offsetHeight;
    const scale = Math.min(1, room / width);
    screen.style.transform = scale < 1 ? `scale(${scale})` : "";
    box.style.width = Math.floor(width * scale) + "px";
    box.style.height = Math.floor(height * scale) + "px";
    if (!frame.hidden) placeCanvas();
  }
  addEventListener("resize", fitScreen);
  fitScreen();

  // --- output --------------------------------------------------------------
  let pendingWrites = 0;
  let programWaiting = false;
  let started = false;   // the program has waited for input once
  let ended = false;
  let endSaid = false;
  window.vornTimings = { banner: null, moduleReady: null };

  const received = [];  // every byte the terminal got, for tests
  vornHost.onOutput = (bytes) => {
    received.push(bytes);
    programWaiting = false;
    ++pendingWrites;
    const text = vornTranscript.add(decoder.decode(bytes, { stream: true }));
    // What a program run inside the player prints (the viewer's banner
    // line) is the program's furniture, not the game's: kept, not spoken.
    if (!vornHost.program) speech.text += text;
    term.write(bytes, () => --pendingWrites);
  };

  // --- pictures ------------------------------------------------------------
  // The canvas holds the adapter's pixels; it is shown over the terminal
  // at the 4:3 shape a PC monitor gave every mode.
  function placeCanvas() {
    const screen = $("vorn-screen");
    let width = screen.clientWidth, height = screen.clientHeight;
    if (width * 3 > height * 4) width = Math.round(height * 4 / 3);
    else height = Math.round(width * 3 / 4);
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.style.left = Math.round((screen.clientWidth - width) / 2) + "px";
    canvas.style.top = Math.round((screen.clientHeight - height) / 2) + "px";
  }

  vornHost.onPicture = (picture) => {
    if (!picture) {
      frame.hidden = true;
      return;
    }
    canvas.width = picture.width;
    canvas.height = picture.height;
    canvas.getContext("2d").putImageData(new ImageData(picture.rgba, picture.width, picture.height), 0, 0);
    frame.hidden = false;
    placeCanvas();
  };

  // A click or a touch on the picture is the mouse's left button, as the
  // viewer reads it.
  frame.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    vornHost.type(encoder.encode("\x1b[<0;1;1M\x1b[<0;1;1m"));
    field.focus();
  });

  // --- what the program waits for ------------------------------------------
  // The player says what each wait is for (host.js's `want`); the page
  // keeps the line asked for (its name and detail) until the line is
  // handed over.
  let lineWhat = null, lineDetail = "";

  function waitKind() {
    if (!started) return "starting";
    if (vornHost.picture) return "picture";
    if (vornHost.program && vornHost.polling) return "box";
    if ((vornHost.want && vornHost.want.kind === "key") || vornHost.polling) return "key";
    return "line";
  }

  const atOrder = () => !ended && waitKind() === "line" && lineWhat === "order" && !speech.typing;

  const lineHints = { gameName: () => vornText("waitGameName", game.name), order: () => vornText("waitCommand"),
    saveName: () => vornText("waitSaveName", lineDetail), restoreName: () => vornText("waitRestoreName", lineDetail) };

  function waitHint(kind) {
    if (kind === "picture") return vornText("waitPicture", vornHost.pictureName);
    if (kind === "box") return vornText("waitBox");
    if (kind === "key") return vornText("waitKey");
    return lineHints[lineWhat] ? lineHints[lineWhat]() : vornText("waitLine");
  }

  // --- the transcript for screen readers -----------------------------------
  // Each turn's text reaches a polite live region once the program waits
  // again, as one paragraph in reading order (a screen reader reads the
  // pieces of one update in an order of its own); the turn before moves to
  // the history, which is not live. The hint of what the program waits
  // for closes the turn when it changed since the last; a prompt of signs
  // alone (">") is shown, not spoken. The line the player typed goes to
  // the history only, so it is never read back to the player who typed it.
  //
  // Not the terminal's own screen-reader mode: its tree is the 25 screen
  // rows (words cut at column 80 read as two, and the game's history gone
  // at every clear screen, which the player makes before each location),
  // its live region said nothing of the location shown again after a
  // picture's key (a key the player does not echo upsets its echo
  // filter), ran texts of two screens together, and keeps typed text
  // unread only when typed into the terminal itself, not in the field.
  const history = $("vorn-history");
  const latest = $("vorn-latest");
  // `text`: what the game printed since the last announcement, from the
  // start of the line it was on (which the typed line completes); `notice`:
  // a page's own line for the next turn; `quiet`: turns go to the history
  // unspoken (while the page plays the way back to a kept game).
  const speech = { text: "", announcedTo: 0, echoFrom: null, lastKind: null, lastHint: null, typing: false,
    notice: null, quiet: false };
  let latestTurns = [];  // the turns in the live region: {lines, prompt}

  function paragraph(text, className) {
    const p = document.createElement("p");
    p.textContent = text;
    if (className) p.className = className;
    return p;
  }

  function lineEndAfter(text, from) {
    for (let i = from; i < text.length; ++i) if (text[i] === "\n" || text[i] === "\f") return i;
    return -1;
  }

  // Where the last line of `text` starts (looked for from the end only).
  const lineStart = (text) => text.length - vornLastLines(text, 0).length;

  // What the page shows of the game is bounded, so a turn costs the same
  // however long the game has run and however much it printed: the
  // history keeps its latest paragraphs, a turn its last lines. The
  // transcript (saved, copied) keeps everything.
  const kHistoryShown = 2000;
  const kTurnShown = 300;

  const speaks = (line) => /[\p{L}\p{N}]/u.test(line);

  // The turns before go to the history without their hints; the last one's
  // prompt goes too unless the typed line follows, which repeats it.
  function moveToHistory(echo) {
    latestTurns.forEach((turn, i) => {
      for (const line of turn.lines) history.appendChild(paragraph(line));
      const answered = echo !== null && i === latestTurns.length - 1;
      if (turn.prompt !== "" && !answered) history.appendChild(paragraph(turn.prompt, "vorn-prompt"));
    });
    latestTurns = [];
    latest.textContent = "";
    if (echo !== null) history.appendChild(paragraph(echo, "vorn-command-echo"));
    while (history.childElementCount > kHistoryShown) history.firstElementChild.remove();
  }

  function announce(kind) {
    const text = speech.text;
    let from = speech.announcedTo;
    let echo = null;
    if (speech.echoFrom !== null) {
      const end = lineEndAfter(text, speech.echoFrom);
      if (end < 0) return;  // the typed line is not complete yet
      echo = vornReadableLines(text.slice(speech.echoFrom, end)).rest;
      from = text[end] === "\n" ? end + 1 : end;
      speech.echoFrom = null;
    }
    const chunk = text.slice(Math.max(from, 0));
    speech.text = text.slice(lineStart(text));
    speech.announcedTo = speech.text.length;
    const hint = kind === "ended" ? null : waitHint(kind);
    const newHint = hint !== null && hint !== speech.lastHint;
    if (chunk === "" && echo === null && kind === speech.lastKind && !newHint && speech.notice === null) return;
    speech.lastKind = kind;
    if (hint !== null) $("vorn-wait").textContent = hint;
    moveToHistory(echo);
    const readable = vornReadableLines(vornLastLines(chunk, kTurnShown));
    const turn = { lines: readable.lines, prompt: readable.rest };
    latestTurns.push(turn);
    if (speech.quiet) return;
    if (hint !== null) speech.lastHint = hint;
    const box = kind === "box" ? window.vornScreen().map((l) => l.trim()).filter((l) => l !== "") : [];
    const spoken = readable.lines.concat(speaks(readable.rest) ? [readable.rest] : [], box,
      speech.notice !== null ? [speech.notice] : [], newHint ? [hint] : []);
    speech.notice = null;
    if (spoken.some(speaks)) {
      const shown = paragraph(spoken.join("\n"), "vorn-turn");
      latest.appendChild(shown);
    }
    keepLatestInView();
  }

  vornHost.onWait = () => {
    if (!started) {
      started = true;
      // What the field took before the program could read it is no answer.
      field.value = "";
    }
    if (programWaiting && vornHost.polling && speech.lastKind === waitKind()) return;
    // Keys typed into a line are echoed one by one: the line is read once,
    // with its answer, after Enter.
    if (speech.typing && waitKind() === "line") return;
    programWaiting = true;
    const kind = waitKind();
    showKeepButtons();
    // The first sight of the banner, once the terminal shows it.
    if (window.vornTimings.banner === null && vornHost.want && vornHost.want.what === "bannerKey")
      term.write("", () => { window.vornTimings.banner = performance.now(); });
    // A box is read from the screen, once the terminal has drawn it.
    if (kind === "box") term.write("", () => announce(kind));
    else announce(kind);
    // The wait's own promise is made once this returns.
    if (resume) Promise.resolve().then(() => driveResume(kind));
  };

  // The latest answer stays in view with the field (on a phone the soft
  // keyboard takes half the window): the screen above the field.
  function keepLatestInView() {
    if (document.activeElement !== field) return;
    const screen = $("vorn-screen-box").getBoundingClientRect();
    const form = $("vorn-command-form").getBoundingClientRect();
    const view = window.visualViewport ? window.visualViewport.height : window.innerHeight;
    if (screen.top >= 0 && form.bottom <= view) return;
    window.scrollBy(0, form.bottom - screen.top <= view ? screen.top : form.bottom - view);
  }
  field.addEventListener("focus", keepLatestInView);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", keepLatestInView);

  // --- keys ------------------------------------------------------------------
  const namedKeys = {
    Enter: "\r", Escape: "\x1b", Backspace: "\x7f", Tab: "\t",
    ArrowUp: "\x1b[A", ArrowDown: "\x1b[B", ArrowRight: "\x1b[C", ArrowLeft: "\x1b[D",
    Home: "\x1b[H", End: "\x1b[F", PageUp: "\x1b[5~", PageDown: "\x1b[6~",
    Insert: "\x1b[2~", Delete: "\x1b[3~",
    F1: "\x1bOP", F2: "\x1bOQ", F3: "\x1bOR", F4: "\x1bOS", F6: "\x1b[17~",
    F7: "\x1b[18~", F8: "\x1b[19~", F9: "\x1b[20~", F10: "\x1b[21~",
  };
  // The browser's own keys (reload, full screen, its tools), which no
  // program here reads.
  const browserKeys = new Set(["F5", "F11", "F12"]);
  const isFind = (event) => (event.ctrlKey || event.metaKey) && (event.key === "f" || event.key === "F");

  function keyOf(event) {
    if (namedKeys[event.key]) return namedKeys[event.key];
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) return event.key;
    return null;
  }

  // The keys that keep a game at an order, as the terminal's F2, F3, F4.
  const keepKeys = { F2: () => saveGame(), F3: () => chooseSavedGame(), F4: () => undoOrder() };
  const keepSequences = [namedKeys.F2, namedKeys.F3, namedKeys.F4];

  function send(text) {
    if (ended) return;
    if (waitKind() === "line") {
      // The line being typed: its echo is the player's own line, not news.
      // A keeping key ends the line where it is, as Enter does.
      const endsLine = text.includes("\r") || keepSequences.includes(text);
      speech.typing = !endsLine;
      if (endsLine) {
        speech.echoFrom = lineStart(speech.text);
        lineWhat = null;
      }
    } else {
      speech.typing = false;
    }
    showKeepButtons();
    vornHost.type(encoder.encode(text));
  }

  // The orders given, for the arrows (as the terminal recalls them).
  const orders = [];
  let recalled = null;  // index into `orders` while the arrows recall one
  function recall(step) {
    if (orders.length === 0) return;
    const at = Math.max(0, Math.min(orders.length, (recalled === null ? orders.length : recalled) + step));
    recalled = at === orders.length ? null : at;
    field.value = recalled === null ? "" : orders[recalled];
    field.setSelectionRange(field.value.length, field.value.length);
  }

  function sendLine() {
    const line = field.value;
    field.value = "";
    recalled = null;
    if (lineWhat === "order" && line.trim() !== "" && orders[orders.length - 1] !== line) orders.push(line);
    send(line + "\r");
  }

  // The command field: in a key wait every key goes to the program at once
  // (and keys before the program's first wait are its type-ahead);
  // otherwise the line is edited in the field and handed over with Enter.
  field.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey || browserKeys.has(event.key)) return;
    // A soft keyboard's key ("Unidentified", 229) arrives as input.
    if (event.key === "Unidentified" || event.keyCode === 229 || event.isComposing) return;
    if (keepKeys[event.key] && atOrder()) {
      event.preventDefault();
      keepKeys[event.key]();
      return;
    }
    if (waitKind() !== "line") {
      const key = keyOf(event);
      if (key === null) return;
      event.preventDefault();
      send(key);
      return;
    }
    if (event.key === "Enter") {
      event.preventDefault();
      sendLine();
    } else if (event.key === "Escape") {
      event.preventDefault();
      field.value = "";
      recalled = null;
    } else if (event.key === "ArrowUp" || event.key === "ArrowDown") {
      event.preventDefault();
      recall(event.key === "ArrowUp" ? -1 : 1);
    }
  });
  // Text that arrives without a key of its own (a soft keyboard, a
  // dictation, a paste) answers a key wait with its first character and
  // leaves the field empty.
  field.addEventListener("input", () => {
    if (waitKind() === "line") return;
    const text = field.value;
    field.value = "";
    send(text === "" ? "\r" : Array.from(text)[0]);
  });
  $("vorn-command-form").addEventListener("submit", (event) => {
    event.preventDefault();
    if (waitKind() === "line") sendLine();
    else send("\r");
  });

  // --- the game kept -----------------------------------------------------------
  // After every order the game goes into the browser's storage under the
  // digest of its game file; the next visit plays the way back to it
  // (the banner, the game's name, the first location) and loads it with
  // F3, quietly, then says so. Saving downloads the file F2 wrote; loading
  // hands the chosen file to F3 under the name it offers.
  let storageKey = null;
  let resume = null;          // {bytes} while the page goes back to a kept game
  let pendingRestore = null;  // a chosen file's bytes, for the next restore question
  let module = null;
  const keepButtons = [$("vorn-save-game"), $("vorn-restore-game"), $("vorn-undo")];

  function showKeepButtons() {
    const usable = atOrder() && programWaiting && resume === null;
    for (const button of keepButtons) button.disabled = !usable;
  }

  function notice(key, argument) {
    const shown = $("vorn-notice");
    shown.textContent = vornText(key, argument);
    shown.hidden = false;
    speech.notice = shown.textContent;
  }

  vornHost.onLineWanted = (what, detail) => {
    lineWhat = what;
    lineDetail = detail;
    if (what === "order" && resume === null && storageKey !== null) store(storageKey, detail);
    // A chosen file answers the restore question at once (the way back to
    // a kept game answers it at its wait).
    if (what === "restoreName" && pendingRestore !== null && resume === null) Promise.resolve().then(answerRestore);
  };

  function driveResume(kind) {
    if (!resume || !vornHost.waiting) return;
    if (kind !== "line") send("\r");
    else if (lineWhat === "gameName") send(game.name + "\r");
    else if (lineWhat === "order") {
      pendingRestore = resume.bytes;
      send(namedKeys.F3);
    } else if (lineWhat === "restoreName") {
      answerRestore();
      // From here the player shows the kept game's location: heard.
      speech.quiet = false;
    } else {
      speech.quiet = false;
      resume = null;
    }
  }

  // At the restore question: the chosen file under the name offered.
  function answerRestore() {
    module.FS.writeFile(home + "/" + lineDetail, pendingRestore);
    pendingRestore = null;
    send("\r");
  }

  vornHost.onKept = (what) => {
    if (what === "saved") downloadNewestSave();
    if (resume === null) return;
    if (what === "restored") notice("resumed");
    else {
      unstore(storageKey);
      notice("resumeRefused");
    }
    resume = null;
    speech.quiet = false;
  };

  // The focus goes back to the field before the buttons are put out of
  // use; an order half typed is dropped, as the terminal's line is.
  function saveGame() {
    field.focus();
    field.value = "";
    send(namedKeys.F2);
  }

  function undoOrder() {
    field.focus();
    field.value = "";
    send(namedKeys.F4);
  }

  const chooser = $("vorn-restore-file");
  function chooseSavedGame() {
    field.focus();
    chooser.value = "";
    chooser.click();
  }
  chooser.addEventListener("change", async () => {
    const file = chooser.files[0];
    field.focus();
    if (!file) return;
    // The player's own size limit refuses a file too large; past a few
    // megabytes the rest is not read at all.
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, 4 << 20).arrayBuffer());
    } catch (e) {
      notice("readFailed", file.name);
      return;
    }
    if (!atOrder()) return;
    pendingRestore = bytes;
    field.value = "";
    send(namedKeys.F3);
  });

  // The file F2 has just written: the newest save file in the working folder.
  function downloadNewestSave() {
    let newest = null;
    for (const name of module.FS.readdir(home)) {
      if (!name.toLowerCase().endsWith(".par")) continue;
      const time = module.FS.stat(home + "/" + name).mtime.getTime();
      if (newest === null || time >= newest.time) newest = { name, time };
    }
    if (newest !== null) download(module.FS.readFile(home + "/" + newest.name), newest.name, "text/plain");
  }

  $("vorn-save-game").addEventListener("click", () => { if (atOrder()) saveGame(); });
  $("vorn-restore-game").addEventListener("click", () => { if (atOrder()) chooseSavedGame(); });
  $("vorn-undo").addEventListener("click", () => { if (atOrder()) undoOrder(); });

  // --- the transcript kept ---------------------------------------------------
  function download(data, name, type) {
    const blob = new Blob([data], { type: type + ";charset=utf-8" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // Never NAME.txt: that is the name of the world's source beside the game.
  function saveTranscript() { download(vornTranscript.text, game.name + "-partida.txt", "text/plain"); }

  // The editing command copies at once where the browser allows it (also
  // from file://); the clipboard interface is the second way.
  function copyTranscript() {
    const say = (key) => { $("vorn-wait").textContent = vornText(key); };
    const area = document.createElement("textarea");
    area.value = vornTranscript.text;
    document.body.appendChild(area);
    area.select();
    const copied = document.execCommand("copy");
    area.remove();
    field.focus();
    if (copied) say("copied");
    else if (navigator.clipboard) navigator.clipboard.writeText(vornTranscript.text).then(() => say("copied"), () => say("copyFailed"));
    else say("copyFailed");
  }

  $("vorn-save").addEventListener("click", saveTranscript);
  $("vorn-copy").addEventListener("click", copyTranscript);
  // Starting again forgets the kept game, once the reader agrees.
  $("vorn-restart").addEventListener("click", () => {
    if (storageKey !== null && stored(storageKey) !== null) {
      if (!confirm(vornText("restartQuestion"))) return;
      unstore(storageKey);
    }
    location.reload();
  });
  document.addEventListener("keydown", (event) => {
    if (!(event.ctrlKey || event.metaKey) || (event.key !== "s" && event.key !== "S")) return;
    event.preventDefault();
    if (event.shiftKey) copyTranscript();
    else saveTranscript();
  });

  // The end comes last, with no hint: the closing line of the program's
  // last turn (in one update, so that a screen reader cannot put it before
  // the program's last words, as two updates at once can be). A program
  // that has ended keeps no game to go back to.
  vornHost.onEnded = () => {
    ended = true;
    // The field keeps the focus (a disabled one would lose it, and a
    // screen reader would read where the focus fell after the end).
    field.readOnly = true;
    if (storageKey !== null) unstore(storageKey);
    speech.notice = vornText("ended");
    announce("ended");
    $("vorn-wait").textContent = vornText("ended");
    showKeepButtons();
    endSaid = true;
  };

  // --- for tests and tools ---------------------------------------------------
  // The text screen as 25 lines (blank until the terminal opens).
  window.vornScreen = () => {
    if (!term) return new Array(25).fill("");
    const buffer = term.buffer.active;
    const lines = [];
    for (let row = 0; row < 25; ++row) {
      const line = buffer.getLine(buffer.viewportY + row);
      lines.push(line ? line.translateToString(true) : "");
    }
    return lines;
  };
  // The picture on the canvas, {width, height, rgba}, or null.
  window.vornPicture = () => vornHost.picture;
  // The transcript so far, as saving would write it.
  window.vornTranscriptText = () => vornTranscript.text;
  // Every byte the terminal received so far.
  window.vornTerminalBytes = () => {
    const all = new Uint8Array(received.reduce((n, b) => n + b.length, 0));
    let at = 0;
    for (const b of received) { all.set(b, at); at += b.length; }
    return all;
  };
  // True once the program waits for input and the terminal shows all it
  // wrote (or the program's end is said).
  window.vornWaiting = () =>
    ((vornHost.waiting && vornHost.input.length === 0) || endSaid) && pendingWrites === 0;
  // The browser storage's key for this game.
  window.vornStorageKey = () => storageKey;

  // --- start -----------------------------------------------------------------
  // The module and the game's files (each packed) unpack while the
  // terminal opens.
  async function startModule() {
    const files = Promise.all(game.files.map(async (file) => ({ path: file.path, bytes: await vornHost.unpack(file.data) })));
    const loaded = await vornHost.startModule({ print: () => {}, printErr: (text) => console.warn(text) });
    return { loaded, files: await files };
  }

  field.focus();
  Promise.all([moduleStarts, terminalOpens]).then(([{ loaded, files }]) => {
    module = loaded;
    window.vornTimings.moduleReady = performance.now();
    // A path from "/" is the host's own; any other lies under drive C's
    // root, the home folder, which is the working folder.
    const paths = [];
    for (const file of files) {
      const path = file.path.startsWith("/") ? file.path : home + "/" + file.path;
      const parts = path.split("/");
      let folder = "";
      for (const part of parts.slice(1, -1)) {
        folder += "/" + part;
        try { module.FS.mkdir(folder); } catch (e) { /* already there */ }
      }
      module.FS.writeFile(path, file.bytes);
      paths.push(path);
    }
    module.FS.chdir(home);
    // The game file comes first.
    const digest = paths.length > 0 ? module.ccall("vornGameDigest", "string", ["string"], [paths[0]]) : "";
    if (digest !== "") {
      storageKey = "vorn.partida." + digest;
      const kept = stored(storageKey);
      if (kept !== null) {
        resume = { bytes: encoder.encode(kept) };
        speech.quiet = true;
      }
    }
    vornHost.runMain(module);
  });
})();
