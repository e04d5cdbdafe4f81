// The page's side of the browser host (platform/*_browser.cpp call these):
// the terminal's output, the keyboard's queue and its waits, pictures on
// the canvas, and the end of the program. The page (page.js) fills in the
// hooks that start with "on".
const vornHost = {
  input: [],           // bytes typed and not yet taken by the program
  wake: null,          // resolves the program's current wait
  waiting: false,      // the program waits for input
  keyWaiting: false,   // the program waits for one key (banner, messages)
  polling: false,      // the program polls for a key (the viewer)
  program: null,       // the program running in the module, {name, tail}
  picture: null,       // the picture on the canvas, {width, height, rgba}
  onOutput: null, onWait: null, onPicture: null, onEnded: null, onLineWanted: null, onKept: null,

  write(fd, bytes) { this.onOutput(bytes, fd); },

  inputLength() { return this.input.length; },

  takeInput(length) { return Uint8Array.from(this.input.splice(0, length)); },

  // Queues typed bytes and wakes a waiting program.
  type(bytes) {
    for (const b of bytes) this.input.push(b);
    this.waiting = false;
    if (this.wake) { const wake = this.wake; this.wake = null; wake(); }
  },

  // The program waits for input: up to `milliseconds`, -1 without limit;
  // `settled` when it waits for the player, not for the rest of a key's
  // bytes (an escape sequence).
  waitInput(milliseconds, settled) {
    if (settled) {
      this.polling = milliseconds >= 0;
      this.waiting = true;
      this.onWait();
    }
    return new Promise((resolve) => {
      let timer = null;
      this.wake = () => { if (timer !== null) clearTimeout(timer); this.waiting = false; resolve(); };
      if (milliseconds >= 0) {
        timer = setTimeout(() => { this.wake = null; this.waiting = false; resolve(); }, milliseconds);
      }
    });
  },

  keyWait(waiting) { this.keyWaiting = waiting; },

  // The player asks for a line: `what` names the question (player/events.h
  // Wait, as web/player_main.cpp names it), `detail` is the game as a save
  // file's text at an order, the file offered at a save or restore name.
  lineWanted(what, detail) { this.onLineWanted(what, detail); },

  // A save, restore or undo finished (`what`: saved, restored, undone,
  // nothingToUndo, refused).
  kept(what) { this.onKept(what); },

  sleep(milliseconds) {
    this.waiting = false;
    return new Promise((resolve) => setTimeout(resolve, milliseconds));
  },

  programStarts(name, tail) { this.program = { name, tail }; },

  programEnds() { this.program = null; },

  showPicture(rgb, width, height) {
    const rgba = new Uint8ClampedArray(width * height * 4);
    for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      rgba[j] = rgb[i];
      rgba[j + 1] = rgb[i + 1];
      rgba[j + 2] = rgb[i + 2];
      rgba[j + 3] = 255;
    }
    this.picture = { width, height, rgba };
    this.onPicture(this.picture);
  },

  hidePicture() {
    this.picture = null;
    this.onPicture(null);
  },

  ended(status) { this.onEnded(status); },
};
