export function greet(name: string): string {
  console.log("greeting", name);
  return `Hello, ${name}`;
}

export function apiKey(): string | undefined {
  return process.env.API_KEY;
}
