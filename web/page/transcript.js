// What the player printed, kept from the bytes its terminal received: the
// transcript (the text as the player writes it to a file: line ends LF,
// a clear screen as a form feed) and the text of each turn for the screen
// reader. The viewer's screens (the terminal's alternate screen) and the
// terminal's control sequences are not text the player printed.
const vornTranscript = {
  text: "",          // the transcript so far
  inAlternate: false,
  pending: "",       // an escape sequence or CR not yet complete

  // Takes terminal output (a string of characters); gives the text it adds
  // to the transcript.
  add(chunk) {
    let data = this.pending + chunk;
    this.pending = "";
    let out = "";
    let i = 0;
    while (i < data.length) {
      const c = data[i];
      if (c === "\x1b") {
        const end = this.sequenceEnd(data, i);
        if (end < 0) { this.pending = data.slice(i); break; }
        const sequence = data.slice(i, end);
        if (sequence === "\x1b[?1049h") this.inAlternate = true;
        else if (sequence === "\x1b[?1049l") this.inAlternate = false;
        else if (sequence === "\x1b[H" && data.startsWith("\x1b[2J", end)) {
          if (!this.inAlternate) out += "\f";
          i = end + 4;
          continue;
        } else if (sequence === "\x1b[H" && end + 4 > data.length && "\x1b[2J".startsWith(data.slice(end))) {
          this.pending = data.slice(i);
          break;
        }
        i = end;
        continue;
      }
      if (c === "\r") {
        if (i + 1 >= data.length) { this.pending = c; break; }
        if (data[i + 1] === "\n") {
          if (!this.inAlternate) out += "\n";
          i += 2;
          continue;
        }
      }
      if (!this.inAlternate) out += c;
      ++i;
    }
    this.text += out;
    return out;
  },

  // The index after the escape sequence that starts at `i`, or -1 when the
  // data ends inside it.
  sequenceEnd(data, i) {
    if (i + 1 >= data.length) return -1;
    const kind = data[i + 1];
    if (kind === "[") {
      for (let j = i + 2; j < data.length; ++j) {
        const code = data.charCodeAt(j);
        if (code >= 0x40 && code <= 0x7e) return j + 1;
      }
      return -1;
    }
    if (kind === "]" || kind === "P" || kind === "_") {
      for (let j = i + 2; j < data.length; ++j) {
        if (data[j] === "\x07") return j + 1;
        if (data[j] === "\x1b" && j + 1 < data.length && data[j + 1] === "\\") return j + 2;
      }
      return -1;
    }
    return i + 2;
  },
};

// The end of `text` that holds its last `count` whole lines (each ending
// in a line feed or a form feed) and what follows them, looked for from
// the end only.
function vornLastLines(text, count) {
  let ends = 0;
  for (let i = text.length - 1; i >= 0; --i) {
    const c = text.charCodeAt(i);
    if ((c === 10 || c === 12) && ++ends > count) return text.slice(i + 1);
  }
  return text;
}

// Readable lines of transcript text: a backspace takes back the character
// before it, a form feed begins a new screen, a bell is no text.
function vornReadableLines(text) {
  const lines = [];
  let line = "";
  for (const c of text) {
    if (c === "\n" || c === "\f") {
      if (c === "\n" || line !== "") lines.push(line);
      line = "";
    } else if (c === "\b") {
      line = line.slice(0, -1);
    } else if (c === "\r") {
      line = "";
    } else if (c !== "\x07") {
      line += c;
    }
  }
  return { lines, rest: line };
}
