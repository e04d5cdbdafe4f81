// The page's own texts (the player's texts are the player's): Spanish, one
// table. %s stands for the argument.
const vornMessages = {
  pageTitle: "%s \u2014 VORN 2.0",
  help: "Para jugar, escriba en el campo Orden y pulse Intro. Al pedir AVENTURA:, escriba %s. Las flechas arriba y abajo recuperan \u00f3rdenes anteriores; F2 guarda la partida, F3 la carga y F4 deshace la \u00faltima orden.",
  commandLabel: "Orden",
  saveGameButton: "Guardar partida",
  restoreGameButton: "Cargar partida",
  undoButton: "Deshacer",
  saveButton: "Guardar transcripci\u00f3n (Ctrl+S)",
  copyButton: "Copiar transcripci\u00f3n (Ctrl+May\u00fas+S)",
  restartButton: "Volver a empezar",
  restartQuestion: "\u00bfEmpezar la aventura desde el principio? La partida guardada en este navegador se pierde.",
  textSizeLabel: "Tama\u00f1o del texto",
  textSizes: "Normal|Grande|Muy grande",
  themeLabel: "Colores",
  themes: "Claros|Oscuros|Alto contraste",
  transcriptHeading: "Transcripci\u00f3n",
  waitGameName: "Escriba el nombre del juego, %s, y pulse Intro.",
  waitCommand: "Escriba una orden y pulse Intro.",
  waitSaveName: "Escriba el nombre de la partida y pulse Intro; Intro solo la guarda en %s.",
  waitRestoreName: "Escriba el nombre de la partida y pulse Intro; Intro solo carga %s.",
  waitLine: "Escriba la respuesta y pulse Intro.",
  waitKey: "Pulse una tecla para seguir.",
  waitPicture: "Imagen %s en pantalla. Pulse una tecla o haga clic para volver al texto.",
  waitBox: "Pulse Intro para aceptar.",
  resumed: "La partida sigue donde la dej\u00f3 (guardada en este navegador). Para empezar de nuevo, pulse Volver a empezar.",
  resumeRefused: "La partida guardada en este navegador no se pudo cargar; la aventura empieza de nuevo.",
  readFailed: "No se pudo leer el archivo %s.",
  ended: "El programa ha terminado. Pulse el bot\u00f3n Volver a empezar para jugar de nuevo.",
  copied: "Transcripci\u00f3n copiada.",
  copyFailed: "No se pudo copiar la transcripci\u00f3n.",
  noGame: "Esta p\u00e1gina no lleva ning\u00fan juego.",
};

function vornText(key, argument) {
  return vornMessages[key].replace("%s", argument === undefined ? "" : argument);
}
