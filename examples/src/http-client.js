export function retry(callback) {
  setTimeout(callback);
}

export function evaluate(source) {
  return eval(source);
}
