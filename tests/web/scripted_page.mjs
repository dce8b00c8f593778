// What Playwright's pages (Chromium) and Puppeteer's (Firefox) do alike: their navigation,
// scripts, mouse and touch calls take the same arguments. Each engine's page class extends this
// with what differs.
import { callOf } from './engines.mjs';

export class ScriptedPage {
  constructor(page) {
    this.page = page;
  }

  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  evaluate(fn, arg) { return this.page.evaluate(callOf(fn, arg)); }
  evaluateSource(text) { return this.page.evaluate(text); }

  async mouseMove(x, y, steps = 1) { await this.page.mouse.move(x, y, { steps }); }
  async mouseDown() { await this.page.mouse.down(); }
  async mouseUp() { await this.page.mouse.up(); }
  async click(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.mouse.up();
  }
  async tap(x, y) { await this.page.touchscreen.tap(x, y); }
}
